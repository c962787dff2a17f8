// A request the workbook model refuses: a member it lacks, a value it cannot take, a
// save or print that did not happen. The name is the failure's short code name, the
// text says what and why (code page 850, Portuguese like every message shown).
#pragma once

#include <stdexcept>
#include <string>

#include "platform/outcome/outcome.h"

namespace tavro::automation {

inline constexpr const char* kUnknownName = "DISP_E_UNKNOWNNAME";
inline constexpr const char* kBadArgument = "DISP_E_BADPARAMCOUNT";
inline constexpr const char* kTypeMismatch = "DISP_E_TYPEMISMATCH";
inline constexpr const char* kRefused = "DISP_E_EXCEPTION";

class Refusal : public std::runtime_error {
 public:
  Refusal(std::string name, const std::string& text) : std::runtime_error(text), name_(std::move(name)) {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

[[noreturn]] inline void refuse(const std::string& text) { throw Refusal(kRefused, text); }
// `what` is the request that failed; the error's message says why.
[[noreturn]] inline void refuse(const std::string& what, const Error& error) { refuse(what + ": " + error.message()); }

// A workbook that could not be saved, and why.
inline constexpr const char* kSaveFailed = "Falha ao gravar a pasta de trabalho";
[[noreturn]] inline void refuseSave(const std::string& why) { refuse(std::string(kSaveFailed) + ": " + why); }
[[noreturn]] inline void refuseSave(const Error& error) { refuse(kSaveFailed, error); }

}  // namespace tavro::automation
