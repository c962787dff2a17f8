// The stand-alone spooler: prints every report file that arrives in the current folder
// (by a file mask, or by the entries of a script file) and deletes it, until Esc.
#pragma once

#include <cstdint>

#include "frontend/entry_parameters.h"
#include "frontend/entry_services.h"

namespace tavro::frontend {

// Texts of the spooler's screens, in code page 850.
inline constexpr const char* kSpoolerThanks = "Obrigado por usar o Sistema de Impressao Tavrense - TAVRO";

// Entered from TAVRO with its normalised call; never returns: every way out ends the
// program (exit code 0, or 1 when the script file cannot be read). Prints through
// `entry`.
[[noreturn]] void standAloneSpooler(const EntryCall& call, const EntryServices& entry);

// How long a file must stay unchanged before it is taken.
inline constexpr std::int64_t kSettleMs = 1000;

}  // namespace tavro::frontend
