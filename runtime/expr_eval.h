// Evaluation of the system's own expression texts (tag-table actions, chooser columns)
// in the caller's dynamic scope. Each text is compiled once and cached; names, fields
// and routines are looked up at every run.
#pragma once

#include <memory>
#include <string_view>

#include "runtime/expr_ast.h"
#include "runtime/value.h"

namespace tavro::expr {

struct Compiled {
  NodePtr root;
};
using CompiledRef = std::shared_ptr<const Compiled>;

// The compiled text; a text that does not compile throws the "Erro de sintaxe" error.
CompiledRef compile(std::string_view text);
// Runs a compiled text. A failing step goes to the default error handler: Retry repeats
// the step, Default gives NIL in its place.
Value run(const CompiledRef& compiled);
// compile and run, a syntax error also going to the default error handler.
Value evaluate(std::string_view text);

}  // namespace tavro::expr
