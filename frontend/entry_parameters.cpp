/*
 * Folds the positional parameters into one EntryCall. normaliseEntry() works in a fixed order: the
 * texts and options come first, then the joined text, then the defaults that depend on it, and the
 * road last. The dot rule and the "/S" search read the joined text, so a part added later would
 * escape both. printRequest() takes the finished call, after its defaults are in.
 */
#include "frontend/entry_parameters.h"

#include "frontend/options_literal.h"
#include "runtime/error.h"
#include "runtime/text.h"

namespace tavro::frontend {
namespace {

// A text position: empty values are "", a number stands as its decimal text, and any
// other kind of value counts as empty.
std::string parameterText(const Value& v) {
  if (v.isEmpty()) return "";
  if (v.isText()) return v.asText();
  if (v.isNumber()) return text::numberText(v.asNumber());
  return "";
}

// Numbers count from 1, so 0 must not be passed. A number past the end gives the shared NIL;
// otherwise the reference points into `params` and lives no longer than that list.
const Value& param(const std::vector<Value>& params, std::size_t number) {
  static const Value nil;
  return number <= params.size() ? params[number - 1] : nil;
}

}  // namespace

bool isSpoolTarget(const std::string& file) {
  return file.find('*') != std::string::npos || file.starts_with("@");
}

EntryCall normaliseEntry(const std::vector<Value>& params, bool optionsAsText) {
  EntryCall call;
  call.file = parameterText(param(params, 1));
  call.outputSwitch = parameterText(param(params, 2));
  call.pitch = parameterText(param(params, 4));

  const Value& mode = param(params, 3);
  std::string modePart;
  if (!mode.isEmpty()) {
    // Only a text mode brings its own space, and the pitch never does: "A.TXT", "/P", "1",
    // "/10CPI" join as "A.TXT /P 1/10CPI ", the last space coming from the empty options.
    if (mode.isNumber()) modePart = text::numberText(mode.asNumber());
    else if (mode.isText()) modePart = " " + mode.asText();
  }

  const Value& options = param(params, 5);
  // An empty list takes the other branch and becomes the text "", so an array in `options` has
  // items unless a literal was parsed.
  if (options.isArray() && !options.isEmpty()) {
    call.options = options;
  } else {
    std::string optionsText = parameterText(options);
    call.options = Value(optionsText);
    if (!optionsAsText && isOptionsLiteral(optionsText)) {
      std::optional<Value> literal = parseOptionsLiteral(optionsText);
      if (!literal) throw errors::syntax(optionsText);
      call.options = *literal;
    }
  }

  const std::string extra = parameterText(param(params, 6));
  const std::string copies = parameterText(param(params, 7));

  call.joined = call.file;
  if (!call.outputSwitch.empty()) call.joined += " " + call.outputSwitch;
  call.joined += modePart + call.pitch;
  if (!call.options.isArray()) call.joined += " " + call.options.asText();
  if (!extra.empty()) call.joined += " " + extra;
  if (!copies.empty()) call.joined += " " + copies;

  const Value& givenCopies = param(params, 7);
  // The joined text above keeps the copies as they were typed; only this field turns numeric.
  call.copies = givenCopies.isText() && !givenCopies.isEmpty() ? Value(text::numericValue(givenCopies.asText()))
                                                               : givenCopies;

  if (call.file.starts_with("/?")) {
    call.road = Road::Help;
    return call;
  }
  // The dot may stand in any parameter: "REPORT" alone becomes "*.TXT" and so goes to the spooler
  // below, while "REPORT" with the options text ".T." keeps its name.
  if (call.joined.find('.') == std::string::npos) call.file = "*.TXT";
  if (mode.isEmpty()) call.mode = 4;
  else if (mode.isText()) call.mode = text::numericValue(mode.asText());
  else call.mode = mode.asNumber();
  if (call.pitch.empty()) call.pitch = "/10CPI";

  // The first parameter is a path, where "/s" is common: only the words after it count,
  // unless it is the switch itself ("TAVRO /S").
  const std::string first = parameterText(param(params, 1));
  // `first` is read again because the dot rule may have replaced call.file. The joined text begins
  // with it, so the cut stays in range and "C:/SALES/A.TXT" does not count as "/S".
  call.noConfirm = text::upper(first) == "/S" ||
                   text::upper(call.joined.substr(first.size())).find("/S") != std::string::npos;
  if (params.empty() || isSpoolTarget(call.file)) call.road = Road::Spooler;
  else call.road = text::upper(call.outputSwitch).starts_with("/P") ? Road::Print : Road::View;
  return call;
}

Value printRequest(const EntryCall& call) {
  return Value::array({Value(call.file), Value(call.outputSwitch), Value(call.mode), Value(call.pitch), call.options});
}

}  // namespace tavro::frontend
