#!/usr/bin/env bash
# Installs the library into a new prefix, then builds the demonstration program against
# it out of tree (CMake package) and a small program through pkg-config, and runs both.
#   package_test.sh SOURCE_DIR BUILD_DIR
set -u
src=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "install"; }
libdir=$(dirname "$(find "$prefix" -name 'libtavro.so' -print -quit)")
[[ -n "$libdir" && "$libdir" != . ]] || fail "no libtavro.so installed"
for f in "$prefix/include/tavro/dialog/relatorio.h" "$prefix/include/tavro/console/console.h" \
         "$libdir/cmake/tavro/tavroConfig.cmake" "$libdir/pkgconfig/tavro.pc"; do
  [[ -f "$f" ]] || fail "missing $f"
done
if find "$prefix/include" -name '*test*' | grep -q .; then fail "test headers installed"; fi

# The source tree is out of reach: a library header not installed fails the build.
cmake -S "$src/tests/package/demo_consumer" -B "$work/demo" -DCMAKE_PREFIX_PATH="$prefix" \
      -DDEMO_SOURCES="$src" -DCMAKE_BUILD_TYPE=Release >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "configure against the package"; }
cmake --build "$work/demo" -j4 >"$work/build.log" 2>&1 || { tail -40 "$work/build.log"; fail "build against the package"; }
demo=$work/demo/tavro-demo
ldd "$demo" | grep -q "libtavro.so.5 => $libdir/" || { ldd "$demo"; fail "demo not linked to the installed library"; }
# Without a terminal and keys the first menu gets Esc: the program ends at once, code 0.
(cd "$work" && "$demo" </dev/null >/dev/null 2>&1) || fail "installed demo exited $?"

cat >"$work/probe.cpp" <<'CPP'
#include <cstdio>
#include "frontend/print_entry.h"
#include "runtime/text.h"
int main() { std::puts((std::string(tavro::kVersion) + " " + tavro::text::str(4319, 6)).c_str()); }
CPP
flags=$(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --cflags --libs tavro) || fail "pkg-config"
c++ "$work/probe.cpp" -o "$work/probe" $flags -Wl,-rpath,"$libdir" || fail "build through pkg-config"
[[ "$("$work/probe")" == "5.04 XL   4319" ]] || fail "probe said '$("$work/probe")'"
echo "2 passed, 0 failed"
