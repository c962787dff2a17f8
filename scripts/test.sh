#!/usr/bin/env bash
# Sets up, builds and runs every test: once as released, once under
# AddressSanitizer and UndefinedBehaviorSanitizer; then a short run of every fuzz target.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
scripts/setup.sh
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug -DTAVRO_SANITIZE=ON >/dev/null
cmake --build build-san -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
echo "== sanitizer build =="
ctest --test-dir build-san --output-on-failure -j"$jobs" || status=1
echo "== release build =="
ctest --test-dir build --output-on-failure -j"$jobs" || status=1
echo "== fuzz smoke run =="
scripts/fuzz.sh || status=1
exit $status
