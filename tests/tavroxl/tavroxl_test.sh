#!/usr/bin/env bash
# End-to-end runs of the tavroxl program.
#   tavroxl_test.sh help|workbook|bounds|pdf|cups|mask PROGRAM
set -u
mode=$1
tavroxl=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/cups_jobs.sh"
dump="$here/../../platform/automation/testing/workbook_dump.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work" || exit 1
export TMPDIR="$work/tmp"
mkdir "$TMPDIR"

# The demonstration program's spreadsheet test: its 23 rows, then three printers.
spreadsheet_test() {
  {
    for row in '[FONT:VERDANA]' '[LINHAS:3][PAG][BORDAS:A3C]' \
      '[CEL(1,1):TEXTO:RELATORIO DE IMPRESSORAS DISPONIVEIS EM MODO TEXTO DO TAVRO]' \
      '[CEL(1,1):TAM:12]' '[CEL(1,1):NEGRITO]' '[CEL(1,1):FONT:TIMES NEW ROMAN]' \
      '[TCOL(1):16,57]' '[TCOL(2,3):18,29]'; do printf '%s\r\n' "$row"; done
    col=1
    for head in FABRICANTE IMPRESSORA EMULA; do
      for cmd in "TEXTO:$head" NEGRITO AH:C COR:BRANCO "INTERIOR:AZUL ESCURO"; do
        printf '[CEL(3,%d):%s]\r\n' $col "$cmd"
      done
      col=$((col + 1))
    done
    row=4
    for printer in 'EPSON     |LX-300         |EPSON' 'HP        |LASERJET 4     |PCL' 'GEN\x82RICA  |TEXTO          |TTY'; do
      IFS='|' read -r maker model emul <<<"$printer"
      printf "[CEL($row,1):TEXTO:$maker]\r\n[CEL($row,2):TEXTO:$model]\r\n[CEL($row,3):TEXTO:$emul]\r\n"
      row=$((row + 1))
    done
  } > "$1"
}

# What LibreOffice, openpyxl or a run leaves behind that it should not.
no_leftovers() {
  ls | grep -qi '^tela.*\.dbf$' && fail "$1: scratch table left"
  [ -z "$(ls -A "$TMPDIR")" ] || fail "$1: scratch folder not empty: $(ls -A "$TMPDIR")"
}

has() { grep -qFx -- "$2" <<<"$1" || fail "workbook lacks '$2'"; }

case $mode in
help)
  "$tavroxl" '/?' /p 1 > out.txt 2> err.txt
  [ $? -eq 0 ] || fail "help: exit code not 0"
  cmp -s out.txt "$here/expected_help.txt" || { diff out.txt "$here/expected_help.txt"; fail "help text differs"; }
  [ ! -s err.txt ] || fail "help wrote to stderr"
  # A script is refused, nothing touched.
  printf 'rel.txl /A\r\n' > lista.scr
  spreadsheet_test rel.txl
  "$tavroxl" @lista.scr /A 4 /10CPI "" /S < /dev/null > out.txt 2> err.txt
  [ $? -eq 1 ] || fail "script: exit code not 1"
  grep -q "SCRIPT lista.scr" err.txt || fail "script: no message ($(cat err.txt))"
  [ "$(ls | sort | tr '\n' ' ')" = "err.txt lista.scr out.txt rel.txl tmp " ] || fail "script: files touched: $(ls)"
  ;;
workbook)
  spreadsheet_test rel.txl
  "$tavroxl" rel.txl /A < /dev/null || fail "keep: exit code $?"
  [ -e rel.txl ] && [ -e rel.XLS ] || fail "/A did not keep both files"
  book=$(/usr/bin/python3 "$dump" rel.XLS) || fail "openpyxl cannot read the workbook"
  for entry in "A1.value=RELATORIO DE IMPRESSORAS DISPONIVEIS EM MODO TEXTO DO TAVRO" \
    "A1.font=TIMES NEW ROMAN/12" "A1.b=1" "A3.value=FABRICANTE" "C3.value=EMULA" "B3.b=1" \
    "A3.color=FFFFFF" "C3.fill=000080" "B3.h=center" "A3.border.left=thin" "C3.border.bottom=thin" \
    "A4.value=EPSON     " "B5.value=LASERJET 4     " "A6.value=GENéRICA  " "C6.value=TTY" "A4.font=VERDANA/10" \
    "width.A=16.7109" "width.B=18.7109" "width.C=18.7109" "titles=\$1:\$3" "header.right= Pág.:&P/&N" \
    "orientation=portrait" "paper=9" "draft=False" "margin.top=0"; do
    has "$book" "$entry"
  done
  # LibreOffice opens it without a word.
  mkdir out
  soffice --headless --norestore "-env:UserInstallation=file://$work/lo" --convert-to csv --outdir out rel.XLS \
    > lo.txt 2>&1 || fail "LibreOffice: $(cat lo.txt)"
  # javaldx is LibreOffice's own start-up, not about the file.
  grep -v javaldx lo.txt | grep -qi "warn\|error" && fail "LibreOffice complained: $(cat lo.txt)"
  grep -q "^FABRICANTE,IMPRESSORA,EMULA" out/rel.csv || fail "CSV lacks the headings: $(cat out/rel.csv)"
  grep -q "^HP *,LASERJET 4 *,PCL" out/rel.csv || fail "CSV lacks a printer row"
  soffice --headless --norestore "-env:UserInstallation=file://$work/lo" --convert-to pdf --outdir out rel.XLS \
    > lo.txt 2>&1 || fail "LibreOffice PDF: $(cat lo.txt)"
  pdftotext out/rel.pdf - | grep -q "IMPRESSORA" || fail "LibreOffice PDF lacks the cells"
  # A formula carries no stale result: LibreOffice computes it on opening.
  printf '[CEL(1,1):NUMERO:1][CEL(2,1):NUMERO:2]\r\n[CEL(3,1):FORMULA:SUM(A1:A2)]\r\n' > sum.txl
  "$tavroxl" sum.txl /A < /dev/null || fail "formula: exit code $?"
  soffice --headless --norestore "-env:UserInstallation=file://$work/lo" --convert-to csv --outdir out sum.XLS \
    > lo.txt 2>&1 || fail "LibreOffice: $(cat lo.txt)"
  [ "$(sed -n 3p out/sum.csv)" = "3" ] || fail "the formula shows '$(sed -n 3p out/sum.csv)', not 3"
  # Control codes in a value stay the same controls, not console glyphs.
  # Black is palette colour 1, not the automatic colour.
  printf '[CEL(1,1):TEXTO:a\tb][CEL(2,1):TEXTO:c\177d][CEL(3,1):TEXTO:e\024f]\r\n' > ctl.txl
  printf '[CEL(1,1):COR:PRETO][CEL(2,1):INTERIOR:PRETO]\r\n' >> ctl.txl
  "$tavroxl" ctl.txl /A < /dev/null || fail "controls: exit code $?"
  book=$(/usr/bin/python3 "$dump" ctl.XLS) || fail "openpyxl cannot read the controls"
  has "$book" "A1.value=$(printf 'a\tb')"
  has "$book" "A2.value=$(printf 'c\177d')"
  has "$book" "A1.color=000000"
  has "$book" "A2.fill=000000"
  soffice --headless --norestore "-env:UserInstallation=file://$work/lo" --convert-to csv --outdir out ctl.XLS \
    > lo.txt 2>&1 || fail "LibreOffice: $(cat lo.txt)"
  [ "$(sed -n 3p out/ctl.csv)" = "$(printf 'e\024f')" ] || fail "LibreOffice reads '$(sed -n 3p out/ctl.csv | od -c)'"
  rm -rf lo out sum.* ctl.*
  no_leftovers keep
  # A read-only workbook is never replaced, nor deleted, whatever the switch.
  export TAVRO_PDF_DIR="$work/pdf"
  mkdir -p pdf
  for switch in /A /P:PDF ""; do
    spreadsheet_test ro.txl
    printf 'old' > ro.XLS
    chmod 444 ro.XLS
    "$tavroxl" ro.txl "$switch" < /dev/null > out.txt 2> err.txt
    got=$?
    [ "$got" = 1 ] || fail "read-only '$switch': exit code $got"
    grep -qF "$work/ro.XLS: arquivo somente para leitura" err.txt || fail "read-only '$switch': $(cat err.txt)"
    [ "$(cat ro.XLS)" = old ] && [ "$(stat -c %a ro.XLS)" = 444 ] || fail "read-only '$switch': workbook replaced"
    [ -e ro.txl ] || fail "read-only '$switch': report deleted"
    [ -z "$(ls pdf)" ] || fail "read-only '$switch': printed"
    rm -f ro.*
    no_leftovers "read-only $switch"
  done
  ;;
bounds)
  # A range of any size takes little memory and time: the whole sheet merges; what the
  # file cannot hold is refused with the box's text, the report kept, nothing left.
  while IFS='|' read -r tag code text; do
    printf '%s[CEL(1,1):TEXTO:x]\r\n' "$tag" > big.txl
    start=$(date +%s%N)
    # AddressSanitizer reserves more address space than any limit: it limits the memory
    # itself there.
    if [ "${TAVRO_SANITIZED:-0}" = 1 ]; then
      ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}hard_rss_limit_mb=2000 "$tavroxl" big.txl /A < /dev/null > out.txt 2> err.txt
    else
      (ulimit -v 2000000; exec "$tavroxl" big.txl /A < /dev/null > out.txt 2> err.txt)
    fi
    got=$?
    took=$((($(date +%s%N) - start) / 1000000))
    [ "$got" = "$code" ] || fail "$tag: exit code $got, not $code: $(cat err.txt)"
    [ "$took" -lt 1000 ] || fail "$tag: took $took ms"
    [ -e big.txl ] || fail "$tag: report deleted"
    if [ "$code" = 0 ]; then
      # openpyxl makes an object for every merged cell: the sheet's XML is read instead.
      /usr/bin/python3 -c 'import sys, zipfile; print(zipfile.ZipFile(sys.argv[1]).read("xl/worksheets/sheet1.xml").decode())' \
        big.XLS | grep -qF "<mergeCell ref=\"$text\"/>" || fail "$tag: workbook lacks the merge $text"
    else
      grep -qF "$text" err.txt || fail "$tag: no '$text' in $(cat err.txt)"
      [ ! -e big.XLS ] || fail "$tag: workbook made"
    fi
    rm -f big.XLS
    no_leftovers "$tag"
    [ -z "$(ls -A | grep -v '^big.txl$\|^out.txt$\|^err.txt$\|^tmp$')" ] || fail "$tag: left $(ls -A)"
  done <<'TABLE'
[MESCLA(A1:XFD1048576)]|0|A1:XFD1048576
[MESCLA(B2:XFD1048576)][MESCLA(A1:C3)]|0|A1:XFD1048576
[MESCLA(A1:XFE2)]|1|Endereço de intervalo inválido: A1:XFE2
[MESCLA(A1:A1048577)]|1|A1:A1048577
TABLE
  ;;
pdf)
  export TAVRO_PDF_DIR="$work/pdf"
  mkdir pdf
  spreadsheet_test rel.txl
  "$tavroxl" rel.txl /P:PDF < /dev/null > out.txt 2> err.txt || fail "print: exit code $? $(cat err.txt)"
  [ ! -e rel.txl ] && [ ! -e rel.XLS ] || fail "printed report or workbook not deleted"
  made=$(ls pdf/*.pdf 2>/dev/null | head -1)
  [ -n "$made" ] || fail "no PDF written"
  grep -qF "TAVROXL: documento gravado em $work/$made" err.txt || fail "the PDF's path not told: $(cat err.txt)"
  for text in "FABRICANTE" "LASERJET 4" "RELATORIO DE IMPRESSORAS"; do
    pdftotext -layout "$made" - | grep -qF "$text" || fail "PDF lacks '$text'"
  done
  no_leftovers print
  # Copies: LibreOffice's PDF asks a viewer's print dialog for them, and the message says so.
  spreadsheet_test copias.txl
  printf 'TAVRO.CFG[2COPIAS]' >> copias.txl
  "$tavroxl" copias.txl /P:PDF < /dev/null > out.txt 2> err.txt || fail "copies: exit code $? $(cat err.txt)"
  grep -qxF "TAVROXL: documento gravado em $work/pdf/copias.pdf (2 cópias)" err.txt || fail "copies not said: $(cat err.txt)"
  qpdf --check pdf/copias.pdf > /dev/null || fail "the document with its copies is damaged"
  root=$(qpdf --show-object=trailer pdf/copias.pdf | sed -n 's|.*/Root \([0-9]*\) 0 R.*|\1|p')
  qpdf --show-object="$root" pdf/copias.pdf | grep -qF "/ViewerPreferences << /NumCopies 2 >>" ||
    fail "copies not in the document: $(qpdf --show-object="$root" pdf/copias.pdf)"
  pdftotext -layout pdf/copias.pdf - | grep -qF "LASERJET 4" || fail "the document lost its text"
  # Without LibreOffice the print fails: the user is told, both files stay.
  spreadsheet_test rel.txl
  PATH=/nonexistent "$tavroxl" rel.txl /P:PDF < /dev/null > out.txt 2> err.txt && fail "print without LibreOffice succeeded"
  grep -q "LibreOffice" err.txt || fail "no reason given: $(cat err.txt)"
  [ -e rel.txl ] && [ -e rel.XLS ] || fail "a failed print deleted its files"
  no_leftovers failed
  ;;
cups)
  cups_jobs_start
  spreadsheet_test rel.txl
  printf 'TAVRO.CFG[2COPIAS]' >> rel.txl
  "$tavroxl" rel.txl /P:capture < /dev/null || fail "print on capture: exit code $?"
  [ ! -e rel.txl ] || fail "printed report not deleted"
  data=$(cups_new_job capture)
  [ -n "$data" ] || fail "no job reached the capture queue"
  head -c 5 "$data" | grep -q '%PDF-' || fail "the job is no PDF"
  pdftotext "$data" - | grep -q "IMPRESSORA" || fail "the job lacks the cells"
  grep -q "copies=2" "${data%.data}.options" || fail "copies not sent: $(cat "${data%.data}.options")"
  no_leftovers cups
  # Switches and printers: the files each run keeps, its exit code and what it says.
  # "closed" is installed and rejects jobs; "nowhere" is not installed (the current
  # printer, capture, prints); "/V" previews (no keys: Esc), like no switch at all.
  export TAVRO_PDF_DIR="$work/pdf"
  mkdir -p pdf
  while IFS='|' read -r switch code kept printed text; do
    spreadsheet_test rel.txl
    cups_jobs_start
    "$tavroxl" rel.txl "$switch" < /dev/null > out.txt 2> err.txt
    got=$?
    [ "$got" = "$code" ] || fail "'$switch': exit code $got, not $code: $(cat err.txt)"
    files=$(ls rel.* 2>/dev/null | LC_ALL=C sort | tr '\n' ' ')
    [ "$files" = "$kept" ] || fail "'$switch': kept '$files', not '$kept'"
    if [ "$printed" = yes ]; then
      [ -n "$(cups_new_job capture)" ] || fail "'$switch': nothing printed"
    else
      sleep 0.3
      [ "$(ls "$cups_jobs_dir" | grep -c '\.data$')" = "$cups_jobs_before" ] || fail "'$switch': printed"
    fi
    [ -z "$text" ] || grep -qF "$text" err.txt || fail "'$switch': no '$text' in: $(cat err.txt)"
    rm -f rel.*
    no_leftovers "$switch"
  done <<'TABLE'
/P:closed|1|rel.XLS rel.txl |no|a impressora closed não aceita trabalhos
/P:CLOSED|1|rel.XLS rel.txl |no|não aceita trabalhos
/P:nowhere|0||yes|
/P:capture|0||yes|
/P|0||yes|
/V|0||no|
|0||no|
/X|1|rel.XLS rel.txl |no|A saída /X não escolhe nenhuma saída
/P |1|rel.XLS rel.txl |no|A saída /P  não escolhe nenhuma saída
/Vx|1|rel.XLS rel.txl |no|não escolhe nenhuma saída
TABLE
  ;;
mask)
  spreadsheet_test a.txl
  spreadsheet_test b.txl
  printf 'x' > c.txt
  # The countdown runs out without keys; every file the mask lists is built, once.
  "$tavroxl" '*.txl' /A 4 /10CPI "" /S < /dev/null || fail "mask: exit code $?"
  [ -e a.XLS ] && [ -e b.XLS ] || fail "mask: workbooks missing: $(ls)"
  [ -e c.txt ] && [ ! -e c.XLS ] || fail "mask: a file outside the mask was touched"
  # Without /S the menu waits; no keys is a cancel, nothing made.
  rm a.XLS b.XLS
  "$tavroxl" '*.txl' /A < /dev/null || fail "mask cancelled: exit code $?"
  [ ! -e a.XLS ] || fail "cancelled mask built a workbook"
  no_leftovers mask
  ;;
*) fail "unknown mode $mode" ;;
esac
echo "PASS: $mode"
