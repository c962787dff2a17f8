#!/usr/bin/env bash
# Runs the console probe in a private tmux server: box characters and accented letters
# must show, keys must arrive, and the terminal must be sane after the program ends.
set -u
probe=$1
. "$(dirname "$0")/../lib/tmux_session.sh"
tmux_test_start

tmux_open tavro-term 80 25 "$work" "'$probe'" || fail "tmux did not start"

wait_for "Impressão" || fail "title not shown"
screen=$(tm capture-pane -p -t t)
for text in "┤ Impressão ├" "Ação: éàá ░▒▓█" "┌" "┐" "└" "┘" "│"; do
  grep -qF -- "$text" <<<"$screen" || fail "missing '$text'"
done

tm send-keys -t t -l "ç"
wait_for "tecla 1: 135" || fail "typed ç did not arrive as 135"
tm send-keys -t t Up
wait_for "tecla 2: 5" || fail "Up did not arrive as 5"
tm send-keys -t t F5
wait_for "tecla 3: -4" || fail "F5 did not arrive as -4"
tm send-keys -t t Escape
wait_for "DONE" || fail "program did not end on Esc"

tm capture-pane -p -t t | grep -qF "EXIT=0" || fail "exit code not 0"
terminal_sane "$work" || fail "terminal left without echo or line editing"
tm capture-pane -p -t t | grep -qF "Impressão" && fail "screen not restored"
echo "1 passed, 0 failed"
