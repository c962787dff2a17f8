#!/usr/bin/env bash
# Configures and builds a fresh tree without the tests, as on a machine without
# GoogleTest (its package hidden from CMake): the library and the programs build.
#   without_tests.sh SOURCE_DIR
set -u
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "configure without GoogleTest"; }
cmake --build "$work/build" -j4 --target tavro_shared tavro tavroxl tavro-demo >"$work/build.log" 2>&1 ||
  { tail -40 "$work/build.log"; fail "build without the tests"; }
[[ -f "$work/build/CTestTestfile.cmake" ]] && fail "tests configured"
"$work/build/apps/tavro" '/?' >/dev/null || fail "tavro '/?' exited $?"
[[ -f "$work/build/libtavro.so" ]] || fail "no libtavro.so"
echo "1 passed, 0 failed"
