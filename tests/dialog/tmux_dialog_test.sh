#!/usr/bin/env bash
# The destination dialog on a real terminal: the window and its prompts show, the keys
# choose the file destination, a typed name and the TXT format; the report ends as
# plain text and the terminal is sane afterwards.
set -u
probe=$1
. "$(dirname "$0")/../lib/tmux_session.sh"
tmux_test_start

tmux_open tavro-dialog 80 25 "$work" "'$probe'" || fail "tmux did not start"

wait_for " TAVRO 5.04 XL " || fail "dialog title not shown"
screen=$(tm capture-pane -p -t t)
for text in " 1. VISUALIZA NA TELA " " 2. IMPRIME NA PADRAO " " 3. IMPRIME EM OUTRA  " " 4. GRAVA EM ARQUIVO  " \
            " -> CóPIAS ( 01 )     " "┌" "┘"; do
  grep -qF -- "$text" <<<"$screen" || fail "missing '$text'"
done
# The title on the top frame row at column 32.
line=$(sed -n 5p <<<"$screen")
[ "${line:32:15}" = " TAVRO 5.04 XL " ] || fail "title not at row 4, column 32: '$line'"

tm send-keys -t t 4
wait_for "ARQUIVO1" || fail "name entry not shown"
tm send-keys -t t R E L DC DC DC DC DC Enter
wait_for "Salvar em que formato?" || fail "format question not shown"
tm send-keys -t t Right Enter
wait_for "DESTINO 4 FIM 4 ARQUIVO REL.TXT" || fail "the report did not end in REL.TXT"
tm send-keys -t t Enter
wait_for "DONE" || fail "program did not end"
tm capture-pane -p -t t | grep -qF "EXIT=0" || fail "exit code not 0"
terminal_sane "$work" || fail "terminal left without echo or line editing"
[ "$(od -An -c "$work/REL.TXT" | tr -s ' ')" = "$(printf 'TOTAL 10\r\nA\x80\xc7O CONCLU\xd6DA' | od -An -c | tr -s ' ')" ] ||
  fail "REL.TXT holds: $(od -c "$work/REL.TXT")"
ls "$work" | grep -qi '^TELA' && fail "scratch table left"
echo "1 passed, 0 failed"
