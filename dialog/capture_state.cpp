/*
 * Keeps the dialog's state in named runtime variables, which is how values set by the begin call
 * reach the end call. Both calls go through startCall first, which declares the names and settles
 * the arguments. Reading a name that is not found gives NIL.
 */
#include "dialog/capture_state.h"

#include "console/console.h"
#include "platform/fs/files.h"
#include "runtime/variables.h"

namespace tavro::dialog {
namespace {

bool isZero(const Value& v) { return v.isNumber() && v.asNumber() == 0; }

}  // namespace

Value state(const char* name) { return vars::lookup(name).value_or(Value()); }
double stateNumber(const char* name) { return state(name).asNumber(); }
std::string stateText(const char* name) { return state(name).asText(); }

void restoreScreen() { console::current().restore(stateText("ATELAXXX")); }
void setState(const char* name, Value v) { vars::assign(name, std::move(v)); }

CallStart startCall(std::vector<Value> args) {
  args.resize(9);
  for (const char* name : kStateNames) vars::declarePublic(name);
  vars::assign("LSOMBRA", Value(true));
  std::string temp = fs::getEnv("TAVROTMP");
  if (temp.empty()) temp = "TEMP\\";
  vars::assign("XTEMP", Value(temp));
  // One level, and a failure shows up later as the report file's create error.
  if (!fs::isDirectory(temp)) (void)fs::makeDirectory(temp);

  CallStart call;
  // Has to run before the next default: after it, an omitted first argument would count as an
  // explicit 0 too.
  if (isZero(args[0]) && args[1].isEmpty()) args[1] = Value(false);
  if (args[0].isEmpty()) args[0] = Value(0);
  call.begin = args[0].isNumber() && args[0].asNumber() == 1;
  if (call.begin) {
    if (args[4].isEmpty()) args[4] = Value(4);
    setState("NMODO", args[4]);
  } else {
    call.options = Value::array(args);
  }
  console::current().printer().setCounters(0, 0);
  // The fourth argument holds the enabled menu choices in a begin call but the pitch in an end
  // call; an end call started with 2 gets no default.
  if (args[3].isEmpty()) {
    if (call.begin) args[3] = Value("12345");
    else if (isZero(args[0])) args[3] = Value("10");
  }
  call.args = std::move(args);
  return call;
}

}  // namespace tavro::dialog
