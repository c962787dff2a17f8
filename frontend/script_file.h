// The spooler's script file: one entry per line, each naming a file mask, a printer, a
// pitch and option words by keys found anywhere in the upper-cased line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/value.h"

namespace tavro::frontend {

struct ScriptEntry {
  std::string mask;     // ARQUIVOS
  std::string printer;  // IMPRESSORA
  std::string pitch;    // CPI: two characters, or ""
  std::string options;  // "[LSn] [PAISAGEM] SPn", "-" for each word that is absent

  // The mask without its wildcards: a name matches the entry when it holds this text.
  std::string matchText() const;
  bool matches(std::string_view upperName) const;
  bool operator==(const ScriptEntry&) const = default;
};

// The lines of a script's text: split at CR LF or LF (a final one adds no line, one code 26
// at the very end is ignored), tabs as blanks, lines over 79 characters wrapped, every
// line upper-cased.
std::vector<std::string> scriptLines(std::string_view text);

// The entry one upper-cased line gives.
ScriptEntry scriptEntry(std::string_view line);

// Every line's entry, in file order.
std::vector<ScriptEntry> readScript(std::string_view text);

// The entries as ASCRIPT holds them: one array of four texts each.
Value scriptValue(const std::vector<ScriptEntry>& entries);

}  // namespace tavro::frontend
