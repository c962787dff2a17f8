#!/usr/bin/env bash
# Sets up, builds and runs the demonstration program in a working folder that holds its
# data files (PRINTER.DBF, KARTEX.BMP, TCHARAM.BMP). A report printed on the built-in PDF
# printer (the default printer when CUPS has none) lands in that folder, and the script
# says where. TAVRO_BUILD_DIR and TAVRO_DEMO_DIR choose the build and working folders.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
build=${TAVRO_BUILD_DIR:-$top/build}
work=${TAVRO_DEMO_DIR:-$build/demo-run}
scripts/setup.sh
# An existing build folder keeps its own settings (a sanitizer build stays one).
[[ -f "$build/CMakeCache.txt" ]] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target tavro-demo demo-data
mkdir -p "$work"
cp "$build"/demo-data/PRINTER.DBF "$build"/demo-data/KARTEX.BMP "$build"/demo-data/TCHARAM.BMP "$work"/
export TAVRO_PDF_DIR=$work
shopt -s nullglob
# What the run writes: a PDF from the built-in printer, or the report file itself
# ("GRAVA EM ARQUIVO"), new or written anew.
declare -A before=()
for file in "$work"/*; do before[$file]=1; done
since=$(mktemp)
trap 'rm -f "$since"' EXIT
status=0
(cd "$work" && "$build/apps/tavro-demo") || status=$?
found=0
for file in "$work"/*; do
  [[ -f "$file" ]] || continue
  [[ -z "${before[$file]:-}" || "$file" -nt "$since" ]] || continue
  case ${file,,} in
    *.pdf) echo "PDF written to: $file" ;;
    *) echo "Report file kept: $file" ;;
  esac
  found=1
done
((found)) || echo "No new PDF or report file in $work"
exit $status
