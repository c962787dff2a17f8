#!/usr/bin/env bash
# Installs the library into a new prefix, then builds against it out of tree as
# applications do: the demonstration program (CMake package), and small programs through
# pkg-config (a probe, a program with its own image decoder, plain main()s around the
# report dialog, one at a newer language level); runs them and the installed programs.
#   package_test.sh SOURCE_DIR BUILD_DIR
set -u
src=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
passed=0
pass() { passed=$((passed + 1)); }
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "install"; }
libdir=$(dirname "$(find "$prefix" -name 'libtavro.so' -print -quit)")
[[ -n "$libdir" && "$libdir" != . ]] || fail "no libtavro.so installed"
for f in "$prefix/include/tavro/dialog/relatorio.h" "$prefix/include/tavro/console/console.h" \
         "$libdir/cmake/tavro/tavroConfig.cmake" "$libdir/pkgconfig/tavro.pc" "$prefix/bin/tavro" "$prefix/bin/tavroxl"; do
  [[ -f "$f" ]] || fail "missing $f"
done
# One folder, tavro/, in the include path; no test headers or test seams in it.
[[ "$(ls "$prefix/include")" == tavro ]] || fail "headers outside include/tavro: $(ls "$prefix/include")"
if find "$prefix/include" -name '*test*' | grep -q .; then fail "test headers installed"; fi
if grep -rlE 'injectReadFault|ServicesOverride|setDialogPrinters' "$prefix/include"; then fail "test seams installed"; fi
if grep -rhE '#include "[a-z_]+/' "$prefix/include" | grep -v '#include "tavro/'; then fail "a header outside tavro/"; fi
# Only the library's own interface is exported.
if nm -D --defined-only "$libdir/libtavro.so" | grep -w -E '[TDBRVW] stbi_[a-z_]+'; then fail "the image decoder is exported"; fi
pass

# The installed programs run from bin/.
help=$("$prefix/bin/tavro" '/?' 2>&1) || fail "bin/tavro '/?' exited $?"
[[ "$help" == *"TAVRO v5.04 XL"* ]] || fail "bin/tavro '/?' said: $help"
"$prefix/bin/tavroxl" '/?' >/dev/null 2>&1 || fail "bin/tavroxl '/?' exited $?"
pass

# The source tree is out of reach: a library header not installed fails the build.
cmake -S "$src/tests/package/demo_consumer" -B "$work/demo" -DCMAKE_PREFIX_PATH="$prefix" \
      -DDEMO_SOURCES="$src" -DCMAKE_BUILD_TYPE=Release >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "configure against the package"; }
cmake --build "$work/demo" -j4 >"$work/build.log" 2>&1 || { tail -40 "$work/build.log"; fail "build against the package"; }
demo=$work/demo/tavro-demo
ldd "$demo" | grep -q "libtavro.so.5 => $libdir/" || { ldd "$demo"; fail "demo not linked to the installed library"; }
# Without a terminal and keys the first menu gets Esc: the program ends at once, code 0.
(cd "$work" && "$demo" </dev/null >/dev/null 2>&1) || fail "installed demo exited $?"
pass

flags=$(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --cflags --libs tavro) || fail "pkg-config"
app() {  # app NAME SOURCE [compiler flags...]: builds a program through pkg-config
  local name=$1 source=$2
  shift 2
  c++ "$@" "$source" -o "$work/$name" $flags -Wl,-rpath,"$libdir" 2>"$work/$name.log" ||
    { cat "$work/$name.log"; fail "build $name through pkg-config"; }
}
cat >"$work/probe.cpp" <<'CPP'
#include <cstdio>
#include "tavro/frontend/print_entry.h"
#include "tavro/runtime/text.h"
int main() { std::puts((std::string(tavro::kVersion) + " " + tavro::text::str(4319, 6)).c_str()); }
CPP
app probe "$work/probe.cpp" -std=c++20
[[ "$("$work/probe")" == "5.04 XL   4319" ]] || fail "probe said '$("$work/probe")'"
# The application's own language level stays.
app language_level "$src/tests/package/apps/language_level.cpp" -std=c++23
"$work/language_level" || fail "language_level exited $?"
pass

# An application's own stbi_* functions do not take the place of the library's decoder.
app own_decoder "$src/tests/package/apps/own_decoder.cpp" -std=c++20
decoded=$("$work/own_decoder") || fail "own_decoder: $decoded"
[[ "$decoded" == "2x1 ffff0000 ff0000ff" ]] || fail "own_decoder said '$decoded'"
pass

# A plain main() around the dialog, without a terminal.
app dialog_report "$src/tests/package/apps/dialog_report.cpp" -std=c++20
run=$work/run
mkdir -p "$run/pdf"
scratch() { (cd "$run" && find . -maxdepth 2 -type f | grep -iE '/(COL1|COLS|TELA|TEMP)[0-9]+\.' ); }

# A printer that does not exist: the message, exit code 1, no scratch file left, and the
# report kept where the result says.
(cd "$run" && TAVRO_PDF_DIR="$run/pdf" "$work/dialog_report" nao_existe "linha unica" \
   </dev/null >"$work/missing.out" 2>"$work/missing.err")
code=$?
[[ $code == 1 ]] || { cat "$work/missing.out" "$work/missing.err"; fail "missing printer: exit $code"; }
grep -q 'Nao existe impressora com o nome "nao_existe"' "$work/missing.err" || { cat "$work/missing.err"; fail "no message"; }
grep -qx 'outcome NotPrinted' "$work/missing.out" || { cat "$work/missing.out"; fail "missing printer: outcome"; }
grep -qx 'reason Nao existe impressora com o nome "nao_existe"' "$work/missing.out" || fail "missing printer: reason"
kept=$(sed -n 's/^file //p' "$work/missing.out" | tr '\\' /)
grep -q "linha unica" "$run/$kept" || fail "the report was not kept as $kept"
[[ -z "$(scratch)" ]] || fail "scratch files left: $(scratch)"
rm -f "$run/$kept"
pass

# The built-in PDF printer: the result names the PDF. Two programs capturing in the same
# second (the same scratch number) each print their own report, once, whole.
for n in 1 2; do
  (cd "$run" && TAVRO_PDF_DIR="$run/pdf" "$work/dialog_report" PDF "relatorio numero $n" \
     </dev/null >"$work/pdf$n.out" 2>"$work/pdf$n.err") &
done
wait
for n in 1 2; do
  grep -qx 'outcome Printed' "$work/pdf$n.out" || { cat "$work/pdf$n.out" "$work/pdf$n.err"; fail "pdf $n: outcome"; }
  document=$(sed -n 's/^document //p' "$work/pdf$n.out")
  [[ "$document" == "$run/pdf/"*.pdf && -f "$document" ]] || fail "pdf $n: document '$document'"
  text=$(pdftotext -layout "$document" -) || fail "pdf $n: not a PDF"
  [[ "$text" == *"relatorio numero $n"* && "$text" == *Relatorio* ]] || fail "pdf $n holds: $text"
  (( $(grep -c "relatorio numero" <<<"$text") == 1 )) || fail "pdf $n holds another report: $text"
done
[[ $(ls "$run/pdf" | wc -l) == 2 ]] || fail "PDFs: $(ls "$run/pdf")"
[[ -z "$(scratch)" && -z "$(ls "$run/TEMP")" ]] || fail "files left: $(scratch) $(ls "$run/TEMP")"
pass

echo "$passed passed, 0 failed"
