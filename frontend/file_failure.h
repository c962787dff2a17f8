// File failures of the front end shown through the default error handler, so that the
// user sees why a report was kept and may try again.
#pragma once

#include <functional>
#include <string_view>

#include "platform/outcome/outcome.h"

namespace tavro::frontend {

// Runs `op` until it succeeds (true) or the user takes Default (false); Retry runs it
// again and Quit ends the program. The box names the description and the file.
bool withFileRetry(std::string_view description, std::string_view file, const std::function<Status()>& op);

inline constexpr std::string_view kReadError = "Erro de leitura";
inline constexpr std::string_view kWriteError = "Erro de grava\x87\xC6o";

}  // namespace tavro::frontend
