// The compiled form of an expression text: a tree run by expr_eval.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/value.h"

namespace tavro::expr {

enum class Kind {
  Literal,   // value
  Empty,     // an empty argument position: NIL
  Name,      // name: field of the current table, else variable
  Field,     // alias->name
  Call,      // name(kids...)
  Send,      // kids[0]:name(kids[1...])
  Property,  // kids[0]:name
  Assign,    // kids[0] := kids[1]; target is a Name or a Property
  Negate,    // -kids[0]
  Binary,    // kids[0] op kids[1], op one of + - * /
  List,      // (kids...): the last value
  Array,     // {kids...}
  Block,     // {|params| kids...}
};

struct Node {
  Kind kind = Kind::Literal;
  Value value;                      // Literal
  std::string name;                 // Name, Field, Call, Send, Property (as written)
  std::string alias;                // Field
  char op = 0;                      // Binary
  std::vector<std::string> params;  // Block
  std::vector<std::unique_ptr<Node>> kids;
};
using NodePtr = std::unique_ptr<Node>;

}  // namespace tavro::expr
