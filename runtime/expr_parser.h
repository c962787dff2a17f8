// Expression text to tree.
#pragma once

#include <string_view>

#include "runtime/expr_ast.h"

namespace tavro::expr {

// The tree of one expression; nullptr when the text does not compile.
NodePtr parse(std::string_view text);

}  // namespace tavro::expr
