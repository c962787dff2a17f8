# A private tmux server for terminal tests, sourced by their scripts.
#   tmux_open NAME COLS ROWS WORKDIR COMMAND   runs COMMAND in session "t" with TERM from
#       TMUX_TERM (default screen); when it ends, the screen shows EXIT=<code> and DONE,
#       and WORKDIR/stty holds the terminal's settings as the program left them
#   tm ARGS...       tmux on the private server
#   wait_for TEXT    waits up to 10 s for TEXT on the screen
#   terminal_sane    true when the program left echo and line editing on
#   tmux_test_start  for a script that is one terminal test: a scratch folder in $work,
#       removed with the server at exit, and fail MESSAGE, which shows the screen
# The server is removed by tmux_close (call it from the script's EXIT trap).
tmux_sock=""
tm() { tmux -L "$tmux_sock" -f /dev/null "$@"; }
tmux_open() {
  tmux_sock="$1-$$"
  local cols=$2 rows=$3 dir=$4 cmd=$5
  tm new-session -d -s t -x "$cols" -y "$rows" \
    "cd '$dir' && env LANG=C.UTF-8 TERM=${TMUX_TERM:-screen} $cmd; echo \"EXIT=\$?\"; stty -a > '$dir/stty'; echo DONE; sleep 30"
}
tmux_close() { [ -n "$tmux_sock" ] && tm kill-server >/dev/null 2>&1; return 0; }
# wait_for TEXT [SECONDS]: the screen shows TEXT within SECONDS (default 10).
wait_for() {
  for _ in $(seq $((${2:-10} * 10))); do
    tm capture-pane -p -t t 2>/dev/null | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}
terminal_sane() {
  grep -qE '(^| )icanon( |$)' "$1/stty" && grep -qE '(^| )echo( |$)' "$1/stty"
}
tmux_test_start() {
  work=$(mktemp -d)
  trap 'tmux_close; rm -rf "$work"' EXIT
}
fail() { echo "FAIL: $*"; echo "--- screen:"; tm capture-pane -p -t t 2>/dev/null; exit 1; }
