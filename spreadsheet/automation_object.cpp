/*
 * Turns access by member name into read, write and send on the derived object, with the name in
 * capitals, so overrides compare against capitals only. A model refusal thrown in any of the three
 * leaves as an AutomationError naming the member.
 */
#include "spreadsheet/automation_object.h"

namespace tavro::spreadsheet::excel {
namespace {

int errorCode(const std::string& name) {
  if (name == automation::kUnknownName) return 1;
  if (name == automation::kBadArgument) return 2;
  if (name == automation::kTypeMismatch) return 3;
  return 4;
}

}  // namespace

AutomationError::AutomationError(const std::string& member, const automation::Refusal& refusal)
    : RuntimeError("EXCEL", errorCode(refusal.name()), refusal.what()), name_(refusal.name()) {
  operation(upperName(member));
}

Value AutomationObject::get(const std::string& name) {
  return guard(name, [&] { return read(upperName(name)); });
}

void AutomationObject::set(const std::string& name, const Value& value) {
  guard(name, [&] {
    write(upperName(name), value);
    // guard() returns a Value, so the lambda needs one; set() drops it.
    return Value();
  });
}

Value AutomationObject::call(const std::string& name, Args& args) {
  return guard(name, [&] { return send(upperName(name), args); });
}

Value AutomationObject::send(const std::string& name, Args& args) {
  // NIL positions are let through, so a call with two empty arguments still reads the property.
  for (const Value& a : args)
    if (!a.isNil()) throw automation::Refusal(automation::kBadArgument, "Argumentos a mais");
  return read(name);
}

std::string failureName(const std::exception& failure) {
  // An AutomationError is also a RuntimeError, so it must be tried first, or the description would
  // be returned in place of the refusal's name.
  if (auto* refused = dynamic_cast<const AutomationError*>(&failure)) return refused->name();
  if (auto* error = dynamic_cast<const RuntimeError*>(&failure)) return error->description();
  return failure.what();
}

}  // namespace tavro::spreadsheet::excel
