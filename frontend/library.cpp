/*
 * Puts the library's routines into the table that expressions call by name. Each adapter picks its
 * arguments by position with argAt() and wraps the result in a Value, NIL where there is nothing
 * to tell. Groups with their own registering function are called from here too, so
 * registerLibrary() is the one call a program needs.
 */
#include "frontend/library.h"

#include "console/utilities.h"
#include "engine/function_tags/function_tags.h"
#include "engine/job/imp_txt.h"
#include "engine/job/job_surface.h"
#include "engine/tags/at2.h"
#include "frontend/file_error_text.h"
#include "frontend/plain_text_export.h"
#include "frontend/print_entry.h"
#include "frontend/sound.h"
#include "frontend/printer_chooser.h"
#include "frontend/viewer.h"
#include "runtime/error.h"
#include "runtime/routines.h"
#include "runtime/text.h"

namespace tavro::frontend {
namespace {

using engine::argAt;

// AT2(needle, text, start, length): two texts, then numbers where NIL means "none".
Value at2Routine(std::vector<Value>& args) {
  const Value &needle = argAt(args, 0), &text = argAt(args, 1);
  if (!needle.isText() || !text.isText()) throw errors::argument("AT2").defaultable();
  auto count = [&](std::size_t i) {
    const Value& v = argAt(args, i);
    // NIL is tested before the type, since it is no number either: a start left out counts as 0,
    // while "x" raises the argument error.
    if (v.isNil()) return 0L;
    if (!v.isNumber()) throw errors::argument("AT2").defaultable();
    return static_cast<long>(text::toInt64(v.asNumber()));
  };
  // The position counts from the start given: 'b' in 'abcabc' from 3 gives 3, not 5, and with
  // length 2 only 'ca' is searched, giving 0.
  return Value(engine::at2(needle.asText(), text.asText(), count(2), count(3)));
}

}  // namespace

void registerLibrary(const EntryServices& entry) {
  engine::registerDrawingRoutines(entry.job);
  engine::registerImpTxt(entry.job);
  registerPrinterChooser();
  Routines::add("AT2", at2Routine);
  // .T. when the report was printed or shown (or the user chose not to print it).
  Routines::add("TAVRO", [entry](std::vector<Value>& args) { return Value(TAVRO(args, entry)); });
  // `entry` is captured by value because the default argument is a temporary that is gone when
  // registerLibrary() returns. The tag table is fetched at each call.
  Routines::add("LERTEXTO", [entry](std::vector<Value>& args) {
    LERTEXTO(argAt(args, 0), argAt(args, 1), argAt(args, 2), entry, engine::callersTagTable());
    return Value();
  });
  Routines::add("TTM2TXT", [](std::vector<Value>& args) {
    TTM2TXT(argAt(args, 0));
    return Value();
  });
  Routines::add("SNDPLAYSOUND", [](std::vector<Value>& args) { return Value(SNDPLAYSOUND(argAt(args, 0), argAt(args, 1))); });
  registerUtilities();
  Routines::add("FERROMSG", [](std::vector<Value>& args) { return Value(FERROMSG(argAt(args, 0))); });
}

}  // namespace tavro::frontend
