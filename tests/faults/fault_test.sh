#!/usr/bin/env bash
# The tavro program under faults.
#   fault_test.sh exitcodes|fulldisk|symlink|concurrent|killed|longline PROGRAM SWAPPER SANITIZED
#   fault_test.sh xlfulldisk TAVROXL SWAPPER SANITIZED
# Exit 77: the case cannot run here (the reason is printed).
set -u
mode=$1
tavro=$2
swapper=$3
sanitized=$4
work=$(mktemp -d)
mounted=""
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
  cd /
  [ -n "$mounted" ] && umount "$mounted"
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }
cd "$work" || exit 1
mkdir pdf
export TAVRO_PDF_DIR="$work/pdf"
export CUPS_SERVER=/nonexistent/cups.sock  # no queues: the built-in PDF printer only

report() { printf '[B]Relat\xa2rio[\\B] de teste\r\n[10CPI]segunda linha\r\n' > "$1"; }
# Scratch files of a job: regular files only (a neighbour's links are not ours).
scratch_in() { find "$1" -maxdepth 1 -type f \( -iname 'COL1*' -o -iname 'COLS*' -o -iname 'TELA*' \) -printf '%f\n'; }
pdf_count() { find "$work/pdf" -maxdepth 1 -name '*.pdf' | wc -l; }

# run EXPECTED-CODE ARGS...: runs the program without a terminal; $err holds stderr.
err=$work/err.txt
run() {
  local expected=$1
  shift
  "$tavro" "$@" < /dev/null > "$work/out.txt" 2> "$err"
  local code=$?
  [ "$code" -eq "$expected" ] || fail "tavro $*: exit code $code, not $expected; stderr: $(cat "$err")"
}
kept() { cmp -s "$1" "$2" || fail "$3: report not kept as it was"; }

case $mode in
exitcodes)
  # Printed: 0 and the report goes; every "not printed" outcome: 1, told, report kept.
  report rel.ttm
  run 0 rel.ttm /P:PDF
  [ ! -e rel.ttm ] || fail "printed report not deleted"
  [ "$(pdf_count)" -eq 1 ] || fail "no PDF for the printed report"
  mkdir dir.ttm
  report base.ttm
  afile=$work/afile
  : > "$afile"
  while IFS='|' read -r label name pdfdir args message; do
    [ -e "$name" ] || cp base.ttm "$name"
    TAVRO_PDF_DIR=${pdfdir:-$work/pdf} run 1 "$name" $args
    grep -q -- "$message" "$err" || fail "$label: no message with '$message' in: $(cat "$err")"
    [ -d "$name" ] || kept base.ttm "$name" "$label"
    [ -z "$(scratch_in .)" ] || fail "$label: scratch left: $(scratch_in .)"
  done <<EOF_CASES
unreadable report|dir.ttm||/P:PDF|dir.ttm
missing printer|r1.ttm||/P:NOSUCH|NOSUCH
missing PDF folder|r2.ttm|$work/none|/P:PDF|$work/none
PDF folder is a file|r3.ttm|$afile|/P:PDF|afile
EOF_CASES
  [ "$(pdf_count)" -eq 1 ] || fail "a failed job left a PDF"
  ;;

fulldisk)
  mkdir full
  mount -t tmpfs -o size=256k tavro-full "$work/full" 2>/dev/null || skip "cannot mount a tmpfs here (needs root with mount rights)"
  mounted=$work/full
  # fill FOLDER [KB-LEFT]: takes all the room but KB-LEFT.
  fill() {
    [ -n "${2:-}" ] && head -c "$(( $2 * 1024 ))" /dev/zero > "$1/room"
    head -c 1M /dev/zero > "$1/filler" 2>/dev/null
    rm -f "$1/room"
  }
  # The PDF folder is full: the job fails, the report stays, no partial PDF.
  report rel.ttm
  cp rel.ttm base.ttm
  fill full
  TAVRO_PDF_DIR=$work/full run 1 rel.ttm /P:PDF
  kept base.ttm rel.ttm "full PDF folder"
  grep -qi "space\|espa" "$err" || fail "full PDF folder: no reason in: $(cat "$err")"
  [ "$(find full -name '*.pdf' | wc -l)" -eq 0 ] || fail "full PDF folder: partial PDF left"
  [ -z "$(scratch_in .)" ] || fail "full PDF folder: scratch left"
  rm -f full/filler
  # The current folder, which holds the scratch files, is full: nothing at all fits,
  # then the text passes fit and the line table does not.
  lines=$(for i in $(seq 400); do printf 'linha %d\r\n' "$i"; done)
  for case in "0 COL1" "24 TELA"; do
    read -r left named <<<"$case"
    cd "$work/full" || exit 1
    printf '%s' "$lines" > rel.ttm
    cp rel.ttm "$work/base.ttm"
    fill . "$left"
    run 1 rel.ttm /P:PDF
    kept "$work/base.ttm" rel.ttm "full current folder ($left KB left)"
    grep -q "$named[0-9]*\.\(TTM\|DBF\)" "$err" || fail "full current folder ($left KB left): no file named in: $(cat "$err")"
    grep -qi "space\|espa\|DOS Error 28" "$err" || fail "full current folder ($left KB left): no reason in: $(cat "$err")"
    [ -z "$(scratch_in .)" ] || fail "full current folder ($left KB left): scratch left: $(scratch_in .)"
    [ "$(ls | sort | tr '\n' ' ')" = "filler rel.ttm " ] || fail "files touched: $(ls)"
    rm -f filler rel.ttm
    cd "$work" || exit 1
  done
  [ "$(pdf_count)" -eq 0 ] || fail "a failed job left a PDF"
  ;;

xlfulldisk)
  # tavroxl in a full current folder: the table's creation, the table's write, the
  # workbook's write (its scratch folder full too, or not). Each names the file and the
  # write that failed, keeps the report, leaves nothing, and no English line of the
  # workbook library reaches the terminal.
  mkdir full tmp
  mount -t tmpfs -o size=256k tavro-full "$work/full" 2>/dev/null || skip "cannot mount a tmpfs here (needs root with mount rights)"
  mounted=$work/full
  lines=$(for i in $(seq 400); do printf '[CEL(%d,1):TEXTO:linha %d]\r\n' "$i" "$i"; done)
  cd "$work/full" || exit 1
  while IFS='|' read -r left tmp message; do
    printf '%s' "$lines" > REL.txl
    cp REL.txl "$work/base.txl"
    [ "$left" -gt 0 ] && head -c "$((left * 1024))" /dev/zero > room
    head -c 1M /dev/zero > filler 2>/dev/null
    rm -f room
    TMPDIR=$work/$tmp run 1 REL.txl /A
    kept "$work/base.txl" REL.txl "$left KB left"
    grep -q -- "$message" "$err" || fail "$left KB left: no '$message' in: $(cat "$err")"
    grep -q "ERROR\|book.xlsx\|\.c:" "$err" && fail "$left KB left: the library's own words: $(cat "$err")"
    [ "$(ls -A | sort | tr '\n' ' ')" = "REL.txl filler " ] || fail "$left KB left: files left: $(ls -A)"
    [ -z "$(ls -A "$work/tmp")" ] || fail "$left KB left: scratch folder not empty: $(ls -A "$work/tmp")"
    rm -f filler REL.txl
  done <<EOF_CASES
0|tmp|DBFNTX/1004  Erro de cria.*TELA[0-9]*\.DBF (DOS Error 28)
24|tmp|DBFNTX/1003  Erro de grava.*TELA[0-9]*\.DBF (DOS Error 28)
200|tmp|$work/full/REL.XLS: No space left
200|full|$work/full/REL.XLS: No space left
EOF_CASES
  cd "$work" || exit 1
  ;;

symlink)
  # A neighbour renames a link to a victim file over every scratch file the moment it
  # appears: the jobs still print, and the victim is never written.
  mkdir jobs
  printf 'precious\n' > victim.txt
  "$swapper" "$work/jobs" "$work/victim.txt" > swaps.txt &
  pids+=($!)
  sleep 0.2
  kill -0 "${pids[0]}" 2>/dev/null || skip "the neighbour cannot watch the folder (no inotify here)"
  cd jobs || exit 1
  for i in $(seq 30); do
    report "r$i.ttm"
    run 0 "r$i.ttm" /P:PDF
    [ ! -e "r$i.ttm" ] || fail "job $i: report not printed"
  done
  cd "$work" || exit 1
  [ "$(cat victim.txt)" = precious ] || fail "the victim was written: $(head -c 200 victim.txt)"
  [ -s swaps.txt ] || fail "the neighbour swapped nothing: the test did not bite"
  [ -z "$(scratch_in jobs)" ] || fail "scratch left: $(scratch_in jobs)"
  [ "$(pdf_count)" -eq 30 ] || fail "$(pdf_count) PDFs for 30 jobs"
  echo "$(wc -l < swaps.txt) scratch files swapped"
  ;;

concurrent)
  # Twenty jobs at once in one folder, ten times over: each one's start-up clean-up must
  # leave the others' live scratch files alone.
  mkdir jobs
  cd jobs || exit 1
  for round in $(seq "${ROUNDS:-10}"); do
    jobpids=()
    for i in $(seq 20); do
      report "r$round-$i.ttm"
      "$tavro" "r$round-$i.ttm" /P:PDF < /dev/null > "out$i.txt" 2> "err$round-$i.txt" &
      jobpids+=($!)
    done
    for i in $(seq 20); do
      wait "${jobpids[$((i - 1))]}" || fail "round $round job $i: exit code $?: $(cat "err$round-$i.txt")"
    done
  done
  [ -z "$(ls ./*.ttm 2>/dev/null)" ] || fail "reports left: $(ls ./*.ttm)"
  [ -z "$(scratch_in .)" ] || fail "scratch left: $(scratch_in .)"
  [ "$(pdf_count)" -eq $(( ${ROUNDS:-10} * 20 )) ] || fail "$(pdf_count) PDFs for $(( ${ROUNDS:-10} * 20 )) jobs"
  ;;

killed)
  # A job killed at each stage keeps its report; the next run cleans up after it.
  mkdir jobs
  cd jobs || exit 1
  seq -f 'linha %06g do relatorio grande com algum texto' 300000 | sed 's/$/\r/' > "$work/big.ttm"
  # Where a job stands: its line files while it prepares, the table alone once it prints.
  at_stage() {
    case $1 in
    print) [ -n "$(find . -maxdepth 1 -type f -name 'TELA*' -print -quit)" ] &&
           [ -z "$(find . -maxdepth 1 -type f -name 'COLS*' -print -quit)" ] ;;
    *) [ -n "$(find . -maxdepth 1 -type f -name "$1*" -print -quit)" ] ;;
    esac
  }
  for stage in COL1 COLS TELA print; do
    cp "$work/big.ttm" big.ttm
    "$tavro" big.ttm /P:PDF < /dev/null > /dev/null 2>&1 &
    pid=$!
    reached=""
    for _ in $(seq 6000); do
      if at_stage "$stage"; then reached=1; break; fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.005
    done
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    [ -n "$reached" ] || fail "stage $stage: the job ended before it"
    kept "$work/big.ttm" big.ttm "killed at $stage"
    report small.ttm
    run 0 small.ttm /P:PDF
    [ ! -e small.ttm ] || fail "after $stage: the clean run did not print"
    [ -z "$(scratch_in .)" ] || fail "after a kill at $stage: scratch left: $(scratch_in .)"
    kept "$work/big.ttm" big.ttm "the clean run after $stage"
    rm -f big.ttm
  done
  ;;

longline)
  [ "$sanitized" = 1 ] && skip "address-space limits do not apply under AddressSanitizer"
  # One line far longer than the address space allows: printed whole (its first
  # characters), memory never grows with it.
  { printf 'um\r\ndois\r\ntres\r\n'; head -c 100M /dev/zero | tr '\0' 'x'; printf '\r\nfim\r\n'; } > rel.ttm
  ( ulimit -v 160000; exec "$tavro" rel.ttm /P:PDF < /dev/null > out.txt 2> err.txt )
  code=$?
  [ "$code" -eq 0 ] || fail "exit code $code: $(cat "$err")"
  [ ! -e rel.ttm ] || fail "printed report not deleted"
  text=$(pdftotext -layout "$(ls pdf/*.pdf | head -1)" -)
  for word in um tres xxxxxxxxxx fim; do grep -q "$word" <<<"$text" || fail "PDF lacks '$word'"; done
  [ -z "$(scratch_in .)" ] || fail "scratch left"
  ;;
*)
  fail "unknown mode $mode"
  ;;
esac
echo "PASS: $mode"
