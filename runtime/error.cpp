/*
 * Builds the text of a run-time failure and carries out the answer to it. handleError turns the
 * presenter's button number into Retry, Default or, through quit, a ProgramExit;
 * withDefaultHandler acts on that result by looping or giving up. guarded raises a depth count
 * that makes withDefaultHandler rethrow instead of asking. Texts stay in code page 850 until quit
 * converts them for standard error.
 */
#include "runtime/error.h"

#include <cstdio>

#include "platform/codepage/cp850.h"
#include "runtime/variables.h"

namespace tavro {

namespace {
ErrorPresenter* gPresenter = nullptr;
// A depth, not a flag: when an inner guarded block ends, the outer one is still in force.
int gGuardDepth = 0;
bool gNetworkError = false;
}  // namespace

RuntimeError::RuntimeError(std::string subsystem, std::optional<int> code,
                           std::string description)
    : subsystem_(std::move(subsystem)), code_(code), description_(std::move(description)) {}

// An empty path or a code of 0 leaves the value set earlier in place.
RuntimeError& RuntimeError::cause(const Error& error) {
  if (!error.path.empty()) file_ = error.path;
  if (error.code != 0) osCode_ = error.code;
  return *this;
}

std::string RuntimeError::message() const {
  std::string m = warning_ ? "Warning " : "Error ";
  m += subsystem_;
  m += '/';
  m += code_ ? std::to_string(*code_) : "???";
  m += "  ";
  m += description_;
  // A file name takes the place of the operation; the two are never shown together.
  const std::string where = file_.empty() ? operation_ : cp850::shownFileName(file_);
  if (!where.empty()) m += ": " + where;
  return m;
}

std::string RuntimeError::osCodeText() const {
  return osCode_ ? "(DOS Error " + std::to_string(*osCode_) + ")" : std::string();
}

std::vector<std::string> RuntimeError::lines() const {
  std::vector<std::string> l{message()};
  if (osCode_) l.push_back(osCodeText());
  return l;
}

std::vector<std::string> RuntimeError::buttons() const {
  std::vector<std::string> b{"Quit"};
  if (canRetry_) b.push_back("Retry");
  if (canDefault_) b.push_back("Default");
  return b;
}

// The text is kept in a member so the returned pointer outlives the call; the next call rewrites
// it. Building it can throw, which noexcept would turn into termination, hence the fixed fallback.
const char* RuntimeError::what() const noexcept {
  try {
    what_ = message();
    if (osCode_) what_ += " " + osCodeText();
  } catch (...) {
    return "RuntimeError";
  }
  return what_.c_str();
}

namespace errors {
RuntimeError syntax(const std::string& text) {
  return RuntimeError("BASE", 1449, "Erro de sintaxe").operation(text);
}
RuntimeError noVariable(const std::string& name) {
  return RuntimeError("BASE", 1003, "Vari\xA0vel n\xC6o existe").operation(name).retry();
}
RuntimeError noRoutine(const std::string& name) {
  return RuntimeError("BASE", 1001, "Fun\x87\xC6o n\xC6o definida").operation(name);
}
RuntimeError noMethod(const std::string& name) {
  return RuntimeError("BASE", 1004, "M\x82todo n\xC6o existe").operation(name);
}
RuntimeError noAlias(const std::string& alias) {
  return RuntimeError("BASE", 1002, "Alias n\xC6o existe").operation(alias).retry();
}
RuntimeError argument(const std::string& operation) {
  return RuntimeError("BASE", 1081, "Erro de argumento").operation(operation);
}
}  // namespace errors

void endProgram(int code) { throw ProgramExit{code}; }

ErrorPresenter* setErrorPresenter(ErrorPresenter* presenter) {
  ErrorPresenter* previous = gPresenter;
  gPresenter = presenter;
  return previous;
}

namespace {
[[noreturn]] void quit(const RuntimeError& error) {
  // The shell's terminal reads UTF-8; the texts are code page 850.
  std::string out = cp850::toUtf8(error.message() + " " + error.osCodeText()) + "\n";
  for (const ActiveRoutine& r : activeRoutines())
    out += cp850::toUtf8("Called from " + r.name + "(" + std::to_string(r.line) + ")  ") + "\n";
  std::fwrite(out.data(), 1, out.size(), stderr);
  std::fflush(stderr);
  throw ProgramExit{1};
}
}  // namespace

ErrorChoice handleError(const RuntimeError& error) {
  const std::vector<std::string> buttons = error.buttons();
  for (;;) {
    if (!gPresenter) quit(error);
    int chosen = gPresenter->choose(error.lines(), buttons);
    // Covers kEndOfInput as well as numbers beyond the last button, so the index below stays in
    // range.
    if (chosen < 0 || chosen > static_cast<int>(buttons.size())) quit(error);
    if (chosen == 0) continue;  // Esc: the box comes back
    // Compared by label because positions shift: button 2 is Retry when that is allowed, but
    // Default when only Default is.
    const std::string& b = buttons[chosen - 1];
    if (b == "Retry") return ErrorChoice::Retry;
    if (b == "Default") return ErrorChoice::Default;
    quit(error);
  }
}

bool insideGuardedBlock() { return gGuardDepth > 0; }

// Turns a failed Status into an exception so the template overload can do the asking and
// repeating. Default there returns bool{}, which is the false given back here.
bool withDefaultHandler(const RuntimeError& failure, const std::function<Status()>& op) {
  return withDefaultHandler([&]() -> bool {
    Status status = op();
    if (status) return true;
    // A fresh copy for each attempt, so an OS code from an earlier try does not linger.
    RuntimeError shown = failure;
    shown.cause(status.error());
    // cause may have replaced the file name; the caller's own goes back.
    if (!failure.fileName().empty()) shown.file(failure.fileName());
    throw shown;
  });
}

void guarded(const std::function<void()>& steps, const std::function<void()>& recovery) {
  bool failed = false;
  ++gGuardDepth;
  try {
    // ProgramExit is itself a std::exception, so its handler must come first, or Quit would run
    // the recovery and the program would carry on.
    steps();
  } catch (const ProgramExit&) {
    --gGuardDepth;
    throw;
  } catch (const std::exception&) {
    failed = true;
  } catch (...) {
    --gGuardDepth;  // ProgramExit and the like pass on
    throw;
  }
  // Lowered before recovery runs, so a failure inside recovery reaches the box unless an outer
  // guarded block is active.
  --gGuardDepth;
  if (failed) recovery();
}

bool networkError() { return gNetworkError; }
void setNetworkError(bool on) { gNetworkError = on; }

}  // namespace tavro
