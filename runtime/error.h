// Run-time failures and the default error handler: the choice box with Quit, Retry and
// Default, the "Called from" report on Quit, guarded blocks and the network-error flag.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/outcome/outcome.h"

namespace tavro {

// A failure that the default error handler can show. Descriptions are Portuguese
// (code page 850); every other word of the box is English.
class RuntimeError : public std::exception {
 public:
  RuntimeError(std::string subsystem, std::optional<int> code, std::string description);

  RuntimeError& warning() { warning_ = true; return *this; }
  RuntimeError& file(std::string name) { file_ = std::move(name); return *this; }
  RuntimeError& operation(std::string op) { operation_ = std::move(op); return *this; }
  RuntimeError& osCode(int code) { osCode_ = code; return *this; }
  RuntimeError& retry(bool on = true) { canRetry_ = on; return *this; }
  RuntimeError& defaultable(bool on = true) { canDefault_ = on; return *this; }
  // The file and the OS code of the failed operation behind this failure, when it has them.
  RuntimeError& cause(const Error& error);

  bool isWarning() const { return warning_; }
  const std::string& subsystem() const { return subsystem_; }
  std::optional<int> code() const { return code_; }
  const std::string& description() const { return description_; }
  const std::string& fileName() const { return file_; }
  const std::string& operationName() const { return operation_; }
  std::optional<int> osCode() const { return osCode_; }
  bool canRetry() const { return canRetry_; }
  bool canDefault() const { return canDefault_; }

  // "Error BASE/1003  Vari\xA0vel n\xC6o existe: NOME" ("???" for a missing code).
  std::string message() const;
  // "(DOS Error 2)", or "" when the system gave no code.
  std::string osCodeText() const;
  // What the box shows: the message, then the OS code line when there is one.
  std::vector<std::string> lines() const;
  // The buttons in order: "Quit", then "Retry" and "Default" when allowed.
  std::vector<std::string> buttons() const;

  const char* what() const noexcept override;

 private:
  bool warning_ = false;
  std::string subsystem_;
  std::optional<int> code_;
  std::string description_;
  std::string file_;
  std::string operation_;
  std::optional<int> osCode_;
  bool canRetry_ = false;
  bool canDefault_ = false;
  mutable std::string what_;
};

// The failures the run-time itself raises.
namespace errors {
RuntimeError syntax(const std::string& text);         // "Erro de sintaxe"; Quit only
RuntimeError noVariable(const std::string& name);     // Retry offered
RuntimeError noRoutine(const std::string& name);      // Quit only
RuntimeError noMethod(const std::string& name);       // Quit only
RuntimeError noAlias(const std::string& alias);       // Retry offered
RuntimeError argument(const std::string& operation);  // Quit only
}  // namespace errors

// Ending the program: thrown by endProgram (and by Quit with code 1), caught by
// runProgram, which returns the code. An application's plain main() catches it itself;
// the stack it unwinds deletes the scratch files. The library's own handlers of other
// failures (guarded) let it pass.
struct ProgramExit : std::exception {
  explicit ProgramExit(int exitCode = 0) : code(exitCode) {}
  const char* what() const noexcept override { return "tavro::ProgramExit: the program ends"; }
  int code = 0;
};
[[noreturn]] void endProgram(int code = 0);

// Shows the error box. Returns the 1-based button chosen, 0 for Esc (the box then comes
// back), or kEndOfInput when no more keys will come (the handler then takes Quit).
class ErrorPresenter {
 public:
  static constexpr int kEndOfInput = -1;
  virtual ~ErrorPresenter() = default;
  virtual int choose(const std::vector<std::string>& lines,
                     const std::vector<std::string>& buttons) = 0;
};
// Installs a presenter (nullptr: none, Quit is taken at once); returns the previous one.
ErrorPresenter* setErrorPresenter(ErrorPresenter* presenter);

enum class ErrorChoice { Retry, Default };

// The default error handler: shows the box until a button is chosen. Quit writes the
// message and the "Called from" lines to standard error and throws ProgramExit{1}.
ErrorChoice handleError(const RuntimeError& error);

// Whether a guarded block is running: failures then go to its recovery, not to the box.
bool insideGuardedBlock();

// Runs `op` under the default error handler: Retry runs it again, Default returns an
// empty result (a value-initialised R). Inside a guarded block failures pass on.
template <class F>
auto withDefaultHandler(F&& op) -> std::invoke_result_t<F&> {
  using R = std::invoke_result_t<F&>;
  for (;;) {
    try {
      return op();
    } catch (const RuntimeError& e) {
      if (insideGuardedBlock()) throw;
      if (handleError(e) == ErrorChoice::Default) {
        if constexpr (std::is_void_v<R>) return;
        else return R{};
      }
    }
  }
}

// Runs `op`, an operation that reports a Status, under the default error handler: a
// failure is shown as `failure` with the error's OS code (and its file, unless `failure`
// names one). True once `op` succeeds; false when the user takes Default.
bool withDefaultHandler(const RuntimeError& failure, const std::function<Status()>& op);

// Runs `steps`; any failure in them (a RuntimeError or other std::exception) runs
// `recovery` instead of the default handler. The previous handling is back on both paths.
void guarded(const std::function<void()>& steps, const std::function<void()>& recovery);

// Set when a table open is refused for a sharing violation or an append for a lock.
bool networkError();
void setNetworkError(bool on = true);

}  // namespace tavro
