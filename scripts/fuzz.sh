#!/usr/bin/env bash
# Builds the libFuzzer targets (clang-16, separate tree build-fuzz) and runs each one
# over its seed corpus plus a short fixed number of new inputs.
#   scripts/fuzz.sh                 smoke run (CI): every target, RUNS inputs each
#   scripts/fuzz.sh TARGET [ARGS]   one target with libFuzzer's own arguments, e.g.
#       scripts/fuzz.sh report_fuzz -runs=5000000 -jobs=4 -workers=4
# New inputs found are written to a scratch folder, never into the seed corpus; a
# crash, leak or slow input is kept in build-fuzz/artifacts/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
runs=${RUNS:-2000}
jobs=${JOBS:-$(nproc)}
tree=build-fuzz
CC=clang-16 CXX=clang++-16 cmake -S . -B "$tree" -DTAVRO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$tree" -j"$jobs" --target fuzz
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$top/tests/fuzz/lsan.supp
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

run() {
  local target=$1
  shift
  local seeds=tests/fuzz/corpus/${target%_fuzz}
  local found=$scratch/$target
  mkdir -p "$found"
  [ -d "$seeds" ] || { echo "$target: no seed corpus in $seeds" >&2; return 1; }
  mkdir -p "$top/$tree/artifacts"
  (cd "$scratch" && "$top/$tree/tests/fuzz/$target" -max_len=65536 -timeout=25 -rss_limit_mb=2048 \
    -artifact_prefix="$top/$tree/artifacts/$target-" "$@" "$found" "$top/$seeds")
}

if [ $# -gt 0 ]; then
  run "$@"
  exit
fi
status=0
for program in "$tree"/tests/fuzz/*_fuzz; do
  target=$(basename "$program")
  echo "== $target =="
  if ! run "$target" -runs="$runs" >"$scratch/$target.log" 2>&1; then
    status=1
    tail -n 40 "$scratch/$target.log"
    echo "$target: FAILED" >&2
  else
    grep -E "^Done|DONE" "$scratch/$target.log" | tail -n 1
  fi
done
exit $status
