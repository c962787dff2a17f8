#!/usr/bin/env bash
# The README's demonstration command in a real terminal (tmux): the start screen, both
# menus, the output dialog, a PDF from the built-in printer at the end and exit code 0;
# then Esc in the first menu, which ends at once with no file; then the file destination,
# whose report file the command names.
#   demo_tmux_test.sh SOURCE_DIR BUILD_DIR
set -u
src=$1 build=$2
. "$src/tests/lib/tmux_session.sh"
tmux_test_start
screen() { tm capture-pane -p -t t; }
# No CUPS queue: the default printer is the built-in PDF printer.
demo="CUPS_SERVER=$work/no-cups.sock TAVRO_BUILD_DIR='$build' TAVRO_DEMO_DIR='$work/run' '$src/scripts/demo.sh'"

tmux_open tavro-demo 80 25 "$work" "$demo" || fail "tmux did not start"
wait_for "Modo de impressão" 90 || fail "first menu not shown"
for text in "TESTE DE RELATORIO COM:" "Sistema de Impressao Tavrense - TAVRO" "1. TESTE RETRATO" \
            "2. TESTE PAISAGEM" "até cria relatórios dentro de planilha do Excel."; do
  screen | grep -qF -- "$text" || fail "start screen lacks '$text'"
done
tm send-keys -t t Enter
wait_for "Testa planilha do Excel?" || fail "second menu not shown"
screen | grep -qF "Não" || fail "second menu lacks Não"
tm send-keys -t t Enter
wait_for "2. IMPRIME NA PADRAO" || fail "output dialog not shown"
tm send-keys -t t 2
wait_for "DONE" 90 || fail "program did not end"
screen | grep -qF "EXIT=0" || fail "exit code not 0"
pdf=$(screen | sed -n 's/^PDF written to: //p' | head -1)
[[ -n "$pdf" && -f "$pdf" ]] || fail "no PDF named"
[[ "$pdf" == "$work/run/"*.pdf ]] || fail "PDF outside the working folder: $pdf"
pdfinfo "$pdf" | grep -qE '^Pages: +3$' || fail "PDF has not three pages"
terminal_sane "$work" || fail "terminal left without echo or line editing"
tmux_close

rm -f "$work"/run/*.pdf
before=$(ls -A "$work/run")
tmux_open tavro-demo-esc 80 25 "$work" "$demo" || fail "tmux did not start"
wait_for "Modo de impressão" 90 || fail "first menu not shown"
tm send-keys -t t Escape
wait_for "DONE" || fail "Esc did not end the program"
screen | grep -qF "EXIT=0" || fail "exit code after Esc not 0"
screen | grep -qF "No new PDF" || fail "a PDF after Esc"
[[ "$(ls -A "$work/run")" == "$before" ]] || fail "files left after Esc"
tmux_close

# "GRAVA EM ARQUIVO" with the name the entry offers and the first format: the kept
# report file is named as a PDF is.
tmux_open tavro-demo-file 80 25 "$work" "$demo" || fail "tmux did not start"
wait_for "Modo de impressão" 90 || fail "first menu not shown"
tm send-keys -t t Enter
wait_for "Testa planilha do Excel?" || fail "second menu not shown"
tm send-keys -t t Enter
wait_for "4. GRAVA EM ARQUIVO" || fail "output dialog not shown"
tm send-keys -t t 4
wait_for "ARQUIVO1" || fail "no name entry"
tm send-keys -t t Enter
wait_for "Salvar em que formato?" || fail "no format question"
tm send-keys -t t Enter
wait_for "DONE" 90 || fail "program did not end"
screen | grep -qF "EXIT=0" || fail "exit code not 0"
screen | grep -qxF "Report file kept: $work/run/ARQUIVO1.TTM" || fail "the kept report file not named"
screen | grep -qF "No new PDF" && fail "said there was nothing"
[[ -s "$work/run/ARQUIVO1.TTM" ]] || fail "no report file"
echo "3 passed, 0 failed"
