#!/usr/bin/env bash
# End-to-end runs of the tavro program.
#   tavro_test.sh help|pdf|cups|tmux|keys|spool|spoolown|script PROGRAM
set -u
mode=$1
tavro=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
. "$here/../lib/tmux_session.sh"
. "$here/../lib/cups_jobs.sh"
cleanup() { tmux_close; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work" || exit 1
report() { printf '[B]Relat\xa2rio[\\B] de teste\r\n[10CPI]segunda linha\r\n' > "$1"; }

case $mode in
help)
  "$tavro" '/?ABC' /p 1 > out.txt 2> err.txt
  [ $? -eq 0 ] || fail "help: exit code not 0"
  cmp -s out.txt "$here/expected_help.txt" || { diff out.txt "$here/expected_help.txt"; fail "help text differs"; }
  [ ! -s err.txt ] || fail "help wrote to stderr"
  # Without a terminal nobody can confirm the spooler: the menu reads the input's end
  # as Esc, and with /S the spooler ends once no key can come; nothing is printed.
  report keep.txt
  for args in "" "REPORT" "*.txt|/p" "@lista.scr" "*.txt|/p|1|/10cpi|/S"; do
    IFS='|' read -r -a words <<<"$args"
    "$tavro" "${words[@]}" < /dev/null > out.txt 2> err.txt
    [ $? -eq 0 ] || fail "spooler road '$args': exit code not 0"
    [ -e keep.txt ] || fail "spooler road '$args': a file went unprinted"
  done
  ;;
pdf)
  export TAVRO_PDF_DIR="$work/pdf"
  mkdir pdf
  report rel.ttm
  "$tavro" rel.ttm /P:PDF < /dev/null 2> err.txt || fail "print: exit code $?"
  [ ! -e rel.ttm ] || fail "printed report not deleted"
  pdf=$(ls pdf/*.pdf 2>/dev/null | head -1)
  [ -n "$pdf" ] || fail "no PDF written"
  grep -qxF "TAVRO: documento gravado em $work/pdf/rel.pdf" err.txt || fail "path not said: $(cat err.txt)"
  pdftotext -layout "$pdf" - | grep -q "Relatório de teste" || fail "PDF lacks the report text"
  pdftotext -layout "$pdf" - | grep -q "\[B\]" && fail "PDF shows a tag"
  # A name is the file system's bytes: the PDF keeps them, its title and the message show
  # them as UTF-8.
  name=$'relat\xc3\xb3rio-\xc3\xa7'
  report "$name.ttm"
  "$tavro" "$name.ttm" /P:PDF < /dev/null 2> err.txt || fail "UTF-8 name: exit code $?"
  [ -f "pdf/$name.pdf" ] || fail "UTF-8 name: PDF not named after the report: $(ls pdf)"
  pdfinfo "pdf/$name.pdf" | grep -qxE "Title: +$name\.ttm" || fail "UTF-8 name: title $(pdfinfo "pdf/$name.pdf" | grep Title)"
  grep -qxF "TAVRO: documento gravado em $work/pdf/$name.pdf" err.txt || fail "UTF-8 name not said: $(cat err.txt)"
  # Copies: the document asks a viewer's print dialog for them, and the message says so.
  printf 'Linha\r\nTAVRO.CFG[3COPIAS]' > copias.ttm
  "$tavro" copias.ttm /P:PDF < /dev/null 2> err.txt || fail "copies: exit code $?"
  grep -qxF "TAVRO: documento gravado em $work/pdf/copias.pdf (3 cópias)" err.txt || fail "copies not said: $(cat err.txt)"
  root=$(qpdf --show-object=trailer pdf/copias.pdf | sed -n 's|.*/Root \([0-9]*\) 0 R.*|\1|p')
  qpdf --show-object="$root" pdf/copias.pdf | grep -qF "/ViewerPreferences << /NumCopies 3 >>" ||
    fail "copies not in the document: $(qpdf --show-object="$root" pdf/copias.pdf)"
  root=$(qpdf --show-object=trailer "pdf/$name.pdf" | sed -n 's|.*/Root \([0-9]*\) 0 R.*|\1|p')
  qpdf --show-object="$root" "pdf/$name.pdf" | grep -qF "NumCopies" && fail "one copy asked for"
  # A second job never overwrites the first.
  report rel.ttm
  "$tavro" rel.ttm /p:pdf < /dev/null || fail "second print: exit code $?"
  [ -f pdf/rel.pdf ] && [ -f pdf/rel-1.pdf ] || fail "second job did not get its own file"
  # With no CUPS server that could answer, the built-in printer never maps libcups (a
  # machine with a scheduler, or a bus that may find printers, has to ask it).
  if [ ! -e /etc/cups/client.conf ] && [ ! -e /run/cups/cups.sock ] && [ ! -e /run/dbus/system_bus_socket ] &&
    ! (exec 3<>/dev/tcp/127.0.0.1/631) 2>/dev/null && ! (exec 3<>/dev/tcp/::1/631) 2>/dev/null; then
    report alone.ttm
    env -u CUPS_SERVER -u CUPS_SERVERROOT -u IPP_PORT -u DBUS_SYSTEM_BUS_ADDRESS HOME="$work" LD_DEBUG=files \
      "$tavro" alone.ttm /P:PDF < /dev/null 2> err.txt || fail "print without a server: exit code $?"
    [ -f pdf/alone.pdf ] || fail "print without a server: no PDF"
    grep -q "calling init: .*libcups" err.txt && fail "libcups mapped with no server to ask"
  fi
  # A report that cannot be read stays.
  mkdir dir.ttm
  "$tavro" dir.ttm /P:PDF < /dev/null
  [ -d dir.ttm ] || fail "unreadable report removed"
  # The viewer without a terminal: keys run out, the viewer ends, the report is gone.
  report view.ttm
  "$tavro" view.ttm < /dev/null || fail "viewer: exit code $?"
  [ ! -e view.ttm ] || fail "viewed report not deleted"
  ls | grep -qi '^tela' && fail "viewer left scratch tables"
  ;;
cups)
  cups_jobs_start
  report rel.ttm
  "$tavro" rel.ttm /P:capture < /dev/null || fail "print on capture: exit code $?"
  [ ! -e rel.ttm ] || fail "printed report not deleted"
  data=$(cups_new_job capture)
  [ -n "$data" ] || fail "no job reached the capture queue"
  head -c 5 "$data" | grep -q '%PDF-' || fail "the job is no PDF"
  pdftotext "$data" - | grep -q "segunda linha" || fail "the job lacks the report text"
  # A UTF-8 name reaches the queue as the job's title as it stands.
  name=$'relat\xc3\xb3rio-\xc3\xa7.ttm'
  report "$name"
  "$tavro" "$name" /P:capture < /dev/null || fail "UTF-8 name on capture: exit code $?"
  data=$(cups_new_job capture)
  [ -n "$data" ] || fail "no job of the UTF-8 name"
  grep -qxF "title=$name" "${data%.data}.options" || fail "job title: $(grep title "${data%.data}.options")"
  pdfinfo "$data" | grep -qxE "Title: +$name" || fail "the job's PDF title: $(pdfinfo "$data" | grep Title)"
  # A queue that refuses jobs: the report is kept.
  report closed.ttm
  "$tavro" closed.ttm /P:closed < /dev/null
  [ -e closed.ttm ] || fail "report deleted although the queue refused it"
  ;;
tmux)
  report rel.ttm
  tmux_open tavro-view 132 43 "$work" "'$tavro' rel.ttm" || fail "tmux did not start"
  wait_for "Congela/Descongela" || fail "viewer not shown: $(tm capture-pane -p -t t)"
  screen=$(tm capture-pane -p -t t)
  for text in "Relatório de teste" "segunda linha" "Imprimir: (T)exto na LPT1" "[Esc]" "Sair" "┌" "┘"; do
    grep -qF -- "$text" <<<"$screen" || fail "missing '$text'"
  done
  grep -qF "[B]" <<<"$screen" && fail "a tag is shown"
  tm send-keys -t t Down
  tm send-keys -t t F5
  tm send-keys -t t F5
  tm send-keys -t t Escape
  wait_for "DONE" || fail "viewer did not end on Esc"
  tm capture-pane -p -t t | grep -qF "EXIT=0" || fail "exit code not 0"
  tm capture-pane -p -t t | grep -qF "Congela" && fail "screen not restored"
  terminal_sane "$work" || fail "terminal left without echo or line editing"
  [ ! -e rel.ttm ] || fail "viewed report not deleted"
  ;;
keys)
  # Sequences the terminfo entry does not name arrive whole: End as ESC [ 4 ~ under
  # TERM=xterm-256color must not read as Esc and close the viewer (deleting the report).
  report rel.ttm
  TMUX_TERM=xterm-256color tmux_open tavro-keys 132 43 "$work" "'$tavro' rel.ttm" || fail "tmux did not start"
  wait_for "Congela/Descongela" || fail "viewer not shown: $(tm capture-pane -p -t t)"
  for seq in "1b 5b 34 7e" "1b 5b 31 7e" "1b 5b 39 39 7e" "1b 5b 31 3b 35 46" "1b 4f 46"; do
    # shellcheck disable=SC2086
    tm send-keys -t t -H $seq
  done
  sleep 0.5
  screen=$(tm capture-pane -p -t t)
  grep -qF "DONE" <<<"$screen" && fail "a key sequence closed the viewer"
  grep -qF "Congela/Descongela" <<<"$screen" || fail "viewer gone: $screen"
  grep -qF "[4~" <<<"$screen" && fail "a sequence showed as characters"
  [ -e rel.ttm ] || fail "report deleted while the viewer was open"
  # A lone Esc still ends it, after the short delay.
  tm send-keys -t t Escape
  wait_for "DONE" || fail "viewer did not end on Esc"
  tm capture-pane -p -t t | grep -qF "EXIT=0" || fail "exit code not 0"
  terminal_sane "$work" || fail "terminal left without echo or line editing"
  ;;
spool)
  # The spooler on a real terminal: a script naming the built-in PDF printer, /S, a
  # report dropped while it waits, Esc to end; then a mask without confirmation.
  export TAVRO_PDF_DIR="$work/pdf"
  mkdir pdf
  printf '[ARQUIVOS:*.TXT][IMPRESSORA:PDF][CPI:12]\r\n' > lista.scr
  tmux_open tavro-spool 80 25 "$work" "'$tavro' @lista.scr /S" || fail "tmux did not start"
  wait_for "segundos para iniciar" || fail "no countdown: $(tm capture-pane -p -t t)"
  wait_for "Arquivo de script: LISTA.SCR" || fail "no spooler screen: $(tm capture-pane -p -t t)"
  screen=$(tm capture-pane -p -t t)
  for text in "Imprimindo *.TXT na PDF a 12CPI com - - -" "Aguardando arquivos para imprimir..." "[Esc] Sair"; do
    grep -qF -- "$text" <<<"$screen" || fail "missing '$text'"
  done
  report rel.txt
  for _ in $(seq 150); do
    [ ! -e rel.txt ] && [ -n "$(ls pdf)" ] && break
    sleep 0.1
  done
  [ ! -e rel.txt ] || fail "report not taken: $(tm capture-pane -p -t t)"
  pdftotext -layout pdf/*.pdf - | grep -q "Relatório de teste" || fail "PDF lacks the report text"
  tm send-keys -t t Escape
  wait_for "DONE" || fail "spooler did not end on Esc"
  tm capture-pane -p -t t | grep -qF "EXIT=0" || fail "exit code not 0"
  terminal_sane "$work" || fail "terminal left without echo or line editing"
  tmux_close
  tmux_open tavro-mask 80 25 "$work" "'$tavro' '*.TXT' /P /S" || fail "tmux did not start"
  wait_for "Aguardando arquivos para imprimir..." || fail "no mask spooler: $(tm capture-pane -p -t t)"
  tm send-keys -t t Escape
  wait_for "DONE" || fail "mask spooler did not end on Esc"
  tm capture-pane -p -t t | grep -qF "EXIT=0" || fail "mask spooler: exit code not 0"
  ;;
spoolown)
  # The built-in printer writes into the spooled folder itself (no TAVRO_PDF_DIR) and
  # the masks list its PDF files and the script: one report gives one PDF, which stays,
  # and the script stays. Every printer question is answered with the first printer.
  unset TAVRO_PDF_DIR
  one_pdf() {  # FOLDER WHAT
    report "$1/REL.TXT"
    local n=0
    for _ in $(seq 150); do
      tm capture-pane -p -t t | grep -qF "Escolha a impressora" && tm send-keys -t t Enter
      n=$(ls "$1" | grep -ci '\.pdf$')
      [ "$n" -le 1 ] || fail "$2: its own PDF was printed again: $(ls "$1" | tr '\n' ' ')"
      sleep 0.1
    done
    [ "$n" -eq 1 ] || fail "$2: no PDF in 15 s: $(ls "$1" | tr '\n' ' ')"
    [ ! -e "$1/REL.TXT" ] || fail "$2: the report was not taken"
  }
  mkdir script mask
  printf '[ARQUIVOS:*.*][IMPRESSORA:PDF]\r\n' > script/LISTA.SCR
  tmux_open tavro-own 80 25 "$work/script" "'$tavro' @LISTA.SCR /S" || fail "tmux did not start"
  wait_for "Arquivo de script: LISTA.SCR" || fail "no spooler screen: $(tm capture-pane -p -t t)"
  one_pdf script "script [ARQUIVOS:*.*]"
  [ -e script/LISTA.SCR ] || fail "the script was printed and deleted"
  tm send-keys -t t Escape
  wait_for "DONE" || fail "spooler did not end on Esc"
  # The thank-you line stays once the program has left the alternate screen.
  after=$(tm capture-pane -p -t t)
  grep -qF "EXIT=0" <<<"$after" || fail "exit code not 0: $after"
  # (what stands between them varies: a sanitizer's report, the PDF's path)
  awk '/Obrigado por usar o Sistema de Impressao Tavrense - TAVRO/ { thanks = NR } /^EXIT=0$/ { if (thanks) ok = 1 }
       END { exit !ok }' <<<"$after" || fail "the thank-you line did not stay: $after"
  tmux_close
  tmux_open tavro-own-mask 80 25 "$work/mask" "'$tavro' '*' /P:PDF /S" || fail "tmux did not start"
  wait_for "Aguardando arquivos para imprimir..." || fail "no mask spooler: $(tm capture-pane -p -t t)"
  one_pdf mask "mask *"
  tm send-keys -t t Escape
  wait_for "DONE" || fail "mask spooler did not end on Esc"
  tm capture-pane -p -t t | grep -qF "EXIT=0" || fail "mask spooler: exit code not 0"
  tmux_close
  # A writer that keeps its report open and pauses longer than the settling second.
  mkdir writer writer/pdf
  printf '[ARQUIVOS:*.TXT][IMPRESSORA:PDF]\r\n' > writer/lista.scr
  tmux_open tavro-writer 80 25 "$work/writer" "TAVRO_PDF_DIR='$work/writer/pdf' '$tavro' @lista.scr /S" ||
    fail "tmux did not start"
  wait_for "Arquivo de script: LISTA.SCR" || fail "no spooler screen: $(tm capture-pane -p -t t)"
  (
    exec 3> writer/REL.TXT
    printf 'parte 1\r\n' >&3; sleep 1.5
    printf 'parte 2\r\n' >&3; sleep 3
    printf 'parte 3\r\n' >&3
  )
  for _ in $(seq 100); do
    [ ! -e writer/REL.TXT ] && [ -n "$(ls writer/pdf)" ] && break
    sleep 0.1
  done
  sleep 2
  [ "$(ls writer/pdf | wc -l)" -eq 1 ] || fail "the held report printed more than once: $(ls writer/pdf)"
  pdftotext writer/pdf/*.pdf - | grep -q "parte 1" || fail "the print lacks the start"
  pdftotext writer/pdf/*.pdf - | grep -q "parte 3" || fail "the print lacks the end"
  tm send-keys -t t Escape
  wait_for "DONE" || fail "spooler did not end on Esc"
  ;;
script)
  # Scripts that cannot serve: a FIFO (which must not block the program) and one over
  # 16 MB get the box with the reason; Enter ends the program with 1.
  mkfifo fifo.scr
  printf '[ARQUIVOS:*.TXT][IMPRESSORA:PDF]\r\n' > grande.scr
  truncate -s 17M grande.scr
  for script in fifo.scr:"arquivo comum" grande.scr:"maior que 16 MB"; do
    name=${script%%:*} why=${script#*:}
    tmux_open "tavro-$name" 80 25 "$work" "'$tavro' @$name /S" || fail "tmux did not start"
    wait_for "NAO PODE SER LIDO" 5 || fail "$name: no box: $(tm capture-pane -p -t t)"
    tm capture-pane -p -t t | grep -qF "$why" || fail "$name: the box does not say why: $(tm capture-pane -p -t t)"
    tm send-keys -t t Enter
    wait_for "DONE" || fail "$name: the box did not end the program"
    tm capture-pane -p -t t | grep -qF "EXIT=1" || fail "$name: exit code not 1"
    tmux_close
  done
  ;;
*) fail "unknown mode $mode" ;;
esac
echo "PASS: $mode"
