// The call a function tag, [*NAME(arguments)], holds: which operation its bracket text
// names and its arguments, read as literal values only. Report text never reaches the
// evaluator. Carrying calls out is the function tags' room.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/value.h"

namespace tavro::engine {

enum class FunctionOp { SetPen, Line, Box, FillRect, Arc, Ellipse, LineSpacing, Pitch, Font, Barcode, Picture };

struct FunctionCall {
  FunctionOp op;
  // One value per position; an empty position (or NIL) is a NIL value and still counts.
  std::vector<Value> args;
};

// Nested arrays deeper than this make the tag unreadable.
inline constexpr int kMaxArrayDepth = 16;

// A bracket text holding "[*" is a function tag, whatever follows.
bool holdsFunctionTag(std::string_view bracket);

// The bracket text without its first "[*" and then without its first "]".
std::string functionText(std::string_view bracket);

// The operation and arguments of a function tag; none when the text is empty, not
// well-formed, holds anything but literals, or names no operation: such a tag does
// nothing.
std::optional<FunctionCall> parseFunctionTag(std::string_view bracket);

}  // namespace tavro::engine
