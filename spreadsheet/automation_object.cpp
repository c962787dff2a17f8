#include "spreadsheet/automation_object.h"

namespace tavro::spreadsheet::excel {
namespace {

std::string gLastError;

constexpr const char* kSubsystem = "EXCEL";
// The error codes by refusal name; the last one stands for every other refusal.
constexpr const char* kNamesByCode[] = {automation::kUnknownName, automation::kBadArgument,
                                        automation::kTypeMismatch, automation::kRefused};

int errorCode(const std::string& name) {
  for (int i = 0; i < 3; ++i)
    if (name == kNamesByCode[i]) return i + 1;
  return 4;
}

}  // namespace

Value AutomationObject::get(const std::string& name) {
  return guard(name, [&] { return read(upperName(name)); });
}

void AutomationObject::set(const std::string& name, const Value& value) {
  guard(name, [&] {
    write(upperName(name), value);
    return Value();
  });
}

Value AutomationObject::call(const std::string& name, Args& args) {
  return guard(name, [&] { return send(upperName(name), args); });
}

Value AutomationObject::send(const std::string& name, Args& args) {
  for (const Value& a : args)
    if (!a.isNil()) throw automation::Refusal(automation::kBadArgument, "Argumentos a mais");
  return read(name);
}

RuntimeError AutomationObject::failure(const std::string& member, const automation::Refusal& refusal) {
  gLastError = refusal.name();
  return RuntimeError(kSubsystem, errorCode(refusal.name()), refusal.what()).operation(upperName(member));
}

std::string failureName(const RuntimeError& error) {
  if (error.subsystem() != kSubsystem || !error.code() || *error.code() < 1 || *error.code() > 4)
    return error.description();
  return kNamesByCode[*error.code() - 1];
}

void clearLastError() { gLastError.clear(); }
std::string lastError() { return gLastError; }

}  // namespace tavro::spreadsheet::excel
