#!/usr/bin/env bash
# Each program, stopped at each stage of its work by a closed terminal (the pane killed:
# the program leads the terminal's session and gets its SIGHUP), SIGTERM or SIGINT, ends
# as on Quit: no scratch file left, the terminal restored, the report kept, exit code
# 128 + the signal's number.
#   end_signals_test.sh TAVRO TAVROXL DEMO
set -u
tavro=$1 tavroxl=$2 demo=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/tmux_session.sh"
tmux_test_start
failures=0

# The program's process: the pane's shell's child.
program_pid() {
  local shell
  shell=$(tm list-panes -t t -F '#{pane_pid}' 2>/dev/null) || return 1
  pgrep -P "$shell" | head -1
}

# The processes below the pane's shell, one level after another.
descendants() {
  local level
  level=$(tm list-panes -t t -F '#{pane_pid}' 2>/dev/null) || return 0
  while [ -n "$level" ]; do
    level=$(for p in $level; do pgrep -P "$p"; done)
    echo "$level"
  done
}
# wait_for_child NAME: a program named NAME... runs below the pane within 20 s.
wait_for_child() {
  for _ in $(seq 200); do
    for p in $(descendants); do
      case $(cat "/proc/$p/comm" 2>/dev/null) in "$1"*) return 0 ;; esac
    done
    sleep 0.1
  done
  return 1
}

# signalled NAME SIGNAL STAGE REPORT COMMAND: runs COMMAND in a fresh folder with the
# stage's files (set up by the function stage_NAME), waits for STAGE (a text on the
# screen, or "child:NAME", a program it started), sends the signal and checks what is
# left.
signalled() {
  local name=$1 sig=$2 text=$3 report=$4 cmd=$5
  local dir="$work/$name-$sig" number
  number=$(kill -l "$sig")
  mkdir -p "$dir/pdf"
  (cd "$dir" && "stage_$name")
  local run="env TAVRO_PDF_DIR='$dir/pdf' $cmd"
  # A hang-up reaches the terminal's session leader: the program is made one.
  [ "$sig" = HUP ] && run="setsid -w -c $run"
  tmux_open "sig-$name-$sig" 100 30 "$dir" "$run; echo \$? > rc"
  local why=""
  if [[ "$text" == child:* ]]; then
    wait_for_child "${text#child:}" || why="never started ${text#child:}"
  elif ! wait_for "$text"; then
    why="never showed '$text'"
  fi
  if [ -n "$why" ]; then
    :
  elif [ "$sig" = HUP ]; then
    tm kill-server
  else
    kill -s "$sig" "$(program_pid)" || why="no program to signal"
    wait_for DONE || why="did not end"
  fi
  for _ in $(seq 100); do [ -s "$dir/rc" ] && break; sleep 0.1; done
  if [ -z "$why" ]; then
    local left
    left=$(cd "$dir" && ls | grep -iE '^(TELA|COL1|COLS|TEMP)[0-9]*\.' )
    if [ "$(cat "$dir/rc" 2>/dev/null)" != $((128 + number)) ]; then why="exit code '$(cat "$dir/rc" 2>/dev/null)'"
    elif [ -n "$left" ]; then why="scratch files left: $left"
    elif [ -n "$report" ] && [ ! -e "$dir/$report" ]; then why="report $report deleted"
    elif [ -n "$(ls "$dir/pdf")" ]; then why="a document was written"
    elif [ "$sig" != HUP ] && ! terminal_sane "$dir"; then why="terminal left raw"
    fi
  fi
  [ "$sig" = HUP ] || { [ -n "$why" ] && tm capture-pane -p -t t; }
  tmux_close
  # A server killed with its session leaves its socket behind.
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$tmux_sock"
  if [ -n "$why" ]; then
    echo "FAIL: $name, SIG$sig: $why"
    failures=$((failures + 1))
  else
    echo "ok: $name, SIG$sig"
  fi
}

report() { printf 'Linha um\r\n[B]Linha dois[\\B]\r\n' > rel.ttm; }
stage_chooser() { report; }
# A barcode the printer cannot draw stops the line loop in its message box, mid-page.
stage_line_loop() { printf "a\r\nb [*CB('abc',,'NOPE')] c\r\nd\r\n" > rel.ttm; }
stage_preview() { report; }
stage_spooler() { :; }
stage_sheet() { printf '[CEL(1,1):TEXTO:Nome]\r\n' > rel.txl; }
stage_conversion() { stage_sheet; }
stage_demo() { :; }

for sig in HUP TERM INT; do
  signalled chooser "$sig" "Escolha a impressora" rel.ttm "'$tavro' rel.ttm /P:"
  signalled line_loop "$sig" "Invalid barcode type" rel.ttm "'$tavro' rel.ttm /P:PDF"
  signalled preview "$sig" "Linha dois" rel.ttm "'$tavro' rel.ttm"
  signalled spooler "$sig" "Aguardando arquivos" "" "'$tavro' '*.TXT' /P /S"
  signalled sheet "$sig" "Plan1" rel.txl "'$tavroxl' rel.txl"
  # LibreOffice turning the workbook into a PDF for the built-in printer.
  command -v soffice >/dev/null && signalled conversion "$sig" child:soffice rel.txl "'$tavroxl' rel.txl /P:PDF"
  signalled demo "$sig" "TESTE RETRATO" "" "'$demo'"
done
[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
