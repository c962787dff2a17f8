#!/usr/bin/env bash
# The worksheet preview on a real terminal: tavroxl with no output switch shows the
# sheet as a grid; Esc closes it.
#   preview_tmux.sh PROGRAM
set -u
tavroxl=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/tmux_session.sh"
work=$(mktemp -d)
trap 'tmux_close; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; tm capture-pane -p -t t 2>/dev/null; exit 1; }
export TMPDIR="$work/tmp"
mkdir "$TMPDIR"
printf '%s\r\n' '[CEL(1,1):TEXTO:Nome]' '[CEL(1,1):NEGRITO]' '[CEL(1,2):NUMERO:1234.5]' \
  '[TCOL(2):12]' '[CEL(2,1):TEXTO:linha dois]' '[CEL(2,2):FORMULA:B1*2]' > "$work/rel.txl"

tmux_open preview 100 30 "$work" "'$tavroxl' rel.txl"
wait_for "Visualiza" || fail "no preview"
wait_for "1,234.50" || fail "the number is not shown under its format as it prints"
screen=$(tm capture-pane -p -t t)
grep -q "^   │   A    │     B *$" <<<"$screen" || fail "no column letters"
grep -q "^  1│Nome    │    1,234.50 *$" <<<"$screen" || fail "row 1 not as formatted"
# The formula as LibreOffice computes it.
grep -q "^  2│linha do│        2469 *$" <<<"$screen" || fail "row 2 not cut to its width, or no computed formula"
tm send-keys -t t Down
tm send-keys -t t Escape
wait_for "EXIT=0" || fail "Esc did not close the preview"
wait_for DONE
terminal_sane "$work" || fail "terminal left in a bad state"
[ -z "$(ls -A "$TMPDIR")" ] || fail "scratch left: $(ls -A "$TMPDIR")"
echo ok
