/*
 * Computes the value of an expression by walking its parsed tree, looking up names, fields and
 * routines as each node is reached. compile parses a text once and keeps the shared tree in a
 * cache; run hands the root to eval, which recurses into the children. Operands are evaluated
 * before the step that needs them enters withDefaultHandler, so a Retry repeats that step alone
 * and not the side effects of its operands. The owner reference is passed down the recursion so
 * that a block created on the way can keep its tree alive.
 */
#include "runtime/expr_eval.h"

#include <string>
#include <unordered_map>

#include "platform/codepage/cp850.h"
#include "runtime/error.h"
#include "runtime/expr_parser.h"
#include "runtime/field_access.h"
#include "runtime/routines.h"
#include "runtime/variables.h"

namespace tavro::expr {

namespace {

Value eval(const Node& n, const CompiledRef& owner);

// A deferred expression: runs in a frame of its own, so that a binding it first makes
// (its parameters included) ends when the run returns.
class CompiledBlock : public Block {
 public:
  // node points into the tree held by owner, so the two must belong together. A block created in
  // DEMO runs under the frame name "(b)DEMO".
  CompiledBlock(CompiledRef owner, const Node* node, std::string creator)
      : owner_(std::move(owner)), node_(node), frameName_("(b)" + std::move(creator)) {}

  Value run(std::vector<Value>& args) override {
    RoutineFrame frame(frameName_);
    // The frame must already be open, or the parameters would be bound in the caller's. Missing
    // arguments become NIL and surplus ones are ignored.
    for (std::size_t i = 0; i < node_->params.size(); ++i)
      vars::declarePrivate(node_->params[i], i < args.size() ? args[i] : Value());
    Value result;
    for (const NodePtr& kid : node_->kids) result = eval(*kid, owner_);
    return result;
  }

 private:
  CompiledRef owner_;  // keeps the tree alive
  const Node* node_;
  std::string frameName_;
};

// Evaluates left to right; from is 1 for a message, whose kids[0] is the receiver and not an
// argument.
std::vector<Value> evalArgs(const std::vector<NodePtr>& kids, std::size_t from,
                            const CompiledRef& owner) {
  std::vector<Value> args;
  for (std::size_t i = from; i < kids.size(); ++i) args.push_back(eval(*kids[i], owner));
  return args;
}

// Text only joins with text, and a date takes a whole number of days: adding 1.9 moves it by 1.
// Date minus date gives the days between. Any other pairing, such as 'a' + 1, throws an argument
// error that names the operator.
Value arithmetic(char op, const Value& a, const Value& b) {
  using T = Value::Type;
  if (a.isNumber() && b.isNumber()) {
    double x = a.asNumber(), y = b.asNumber();
    switch (op) {
      case '+': return x + y;
      case '-': return x - y;
      case '*': return x * y;
      case '/': return y == 0 ? 0.0 : x / y;  // division by zero yields 0
    }
  }
  if (op == '+' && a.isText() && b.isText()) return a.asText() + b.asText();
  if (op == '+' && a.isDate() && b.isNumber())
    return Value::date(a.asDate() + static_cast<long>(b.asNumber()));
  if (op == '+' && a.isNumber() && b.isDate())
    return Value::date(b.asDate() + static_cast<long>(a.asNumber()));
  if (op == '-' && a.isDate() && b.type() == T::Number)
    return Value::date(a.asDate() - static_cast<long>(b.asNumber()));
  if (op == '-' && a.isDate() && b.isDate()) return static_cast<double>(a.asDate() - b.asDate());
  throw errors::argument(std::string(1, op));
}

// Gives a reference obtained from v, so callers keep v in a local for the whole call. The member
// name serves only for the error text.
const ObjectRef& objectFor(const Value& v, const std::string& member) {
  if (!v.isObject() || !v.asObject()) throw errors::noMethod(cp850::upper(member));
  return v.asObject();
}

Value eval(const Node& n, const CompiledRef& owner) {
  switch (n.kind) {
    case Kind::Literal: return n.value;
    case Kind::Empty: return Value();
    case Kind::Name: return vars::read(n.name);
    case Kind::Field:
      return withDefaultHandler([&]() -> Value {
        // Fetched inside the step, so a Retry sees an alias that was opened while the error box
        // was up.
        FieldAccess* fields = fieldAccess();
        if (!fields || !fields->hasAlias(n.alias)) throw errors::noAlias(cp850::upper(n.alias));
        if (auto v = fields->read(n.alias, n.name)) return *v;
        throw errors::noVariable(cp850::upper(n.alias) + "->" + cp850::upper(n.name));
      });
    case Kind::Call: {
      const std::vector<Value> args = evalArgs(n.kids, 0, owner);
      return withDefaultHandler([&]() -> Value {
        // The routine gets a changeable vector, so each attempt starts from a new copy of the
        // arguments evaluated once above.
        std::vector<Value> given = args;
        return Routines::call(n.name, given);
      });
    }
    case Kind::Send: {
      // The receiver is evaluated before the arguments, and both stay outside the handler so that
      // Retry does not run them again.
      Value target = eval(*n.kids[0], owner);
      const std::vector<Value> args = evalArgs(n.kids, 1, owner);
      return withDefaultHandler([&]() -> Value {
        std::vector<Value> given = args;
        return objectFor(target, n.name)->call(n.name, given);
      });
    }
    case Kind::Property: {
      Value target = eval(*n.kids[0], owner);
      return withDefaultHandler([&]() -> Value { return objectFor(target, n.name)->get(n.name); });
    }
    case Kind::Assign: {
      const Node& target = *n.kids[0];
      if (target.kind == Kind::Name) {
        Value v = eval(*n.kids[1], owner);
        vars::assign(target.name, v);
        return v;
      }
      // Only the object in front of the property is evaluated, not the property, so a target that
      // cannot be read yet can still be set. It comes before the right-hand side.
      Value object = eval(*target.kids[0], owner);
      Value v = eval(*n.kids[1], owner);
      withDefaultHandler([&] { objectFor(object, target.name)->set(target.name, v); });
      return v;
    }
    case Kind::Negate: {
      Value v = eval(*n.kids[0], owner);
      return withDefaultHandler([&]() -> Value {
        if (!v.isNumber()) throw errors::argument("-");
        double x = -v.asNumber();
        // Negating 0 gives a floating-point negative zero, which compares equal to 0; this turns
        // it into plain 0.
        return x == 0 ? 0.0 : x;
      });
    }
    case Kind::Binary: {
      Value a = eval(*n.kids[0], owner);
      Value b = eval(*n.kids[1], owner);
      return withDefaultHandler([&] { return arithmetic(n.op, a, b); });
    }
    case Kind::List: {
      Value last;
      for (const NodePtr& kid : n.kids) last = eval(*kid, owner);
      return last;
    }
    case Kind::Array: return Value::array(evalArgs(n.kids, 0, owner));
    case Kind::Block: {
      // The name is taken from the innermost routine active when the block is created, not when it
      // runs.
      auto creator = routineAbove(0);
      return Value(BlockRef(std::make_shared<CompiledBlock>(owner, &n, creator ? creator->name : "")));
    }
  }
  return Value();
}

}  // namespace

CompiledRef compile(std::string_view text) {
  // A failed text is kept too (as null), so it is not parsed again.
  static std::unordered_map<std::string, CompiledRef> cache;
  // The key is the exact text, so "1+1" and "1 + 1" are parsed and kept separately.
  auto found = cache.find(std::string(text));
  if (found == cache.end()) {
    NodePtr root = parse(text);
    CompiledRef compiled;
    if (root) compiled = std::make_shared<const Compiled>(Compiled{std::move(root)});
    found = cache.emplace(std::string(text), std::move(compiled)).first;
  }
  if (!found->second) throw errors::syntax(std::string(text));
  return found->second;
}

// compiled must not be null. It is passed along as the owner as well, for blocks that outlive this
// run.
Value run(const CompiledRef& compiled) { return eval(*compiled->root, compiled); }

Value evaluate(std::string_view text) {
  CompiledRef compiled = withDefaultHandler([&] { return compile(text); });
  // If the handler returns without a tree there is nothing to run, and the result is NIL.
  return compiled ? run(compiled) : Value();
}

}  // namespace tavro::expr
