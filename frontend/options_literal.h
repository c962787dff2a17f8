// The print options literal: a list of plain values written as text, such as
// "{NIL,.T.}". Only literals are read (numbers, quoted texts, .T., .F., NIL, empty
// positions and nested lists); names, calls and operators are refused.
#pragma once

#include <optional>
#include <string_view>

#include "runtime/value.h"

namespace tavro::frontend {

// Lists nest at most this deep, so that a hostile text cannot exhaust the stack.
inline constexpr int kMaxLiteralDepth = 32;

// A text holding both a "{" and a "}" is meant as a literal.
bool isOptionsLiteral(std::string_view text);

// The list the text spells; none when it does not have the literal's form.
std::optional<Value> parseOptionsLiteral(std::string_view text);

}  // namespace tavro::frontend
