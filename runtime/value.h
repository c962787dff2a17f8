// The one value type of the run-time: what variables, fields, routine arguments and
// expression results hold. Texts are bytes in code page 850.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavro {

class Value;
using Array = std::vector<Value>;
using ArrayRef = std::shared_ptr<Array>;

// Something with members reached by name: the print surface, automation objects.
// Names arrive as written; implementations compare them without letter case.
class Object {
 public:
  virtual ~Object() = default;
  virtual std::string className() const = 0;
  // A property read; throws RuntimeError for an unknown name.
  virtual Value get(const std::string& name) = 0;
  // A property assignment; throws RuntimeError for an unknown name.
  virtual void set(const std::string& name, const Value& value) = 0;
  // A message send; an empty position arrives as NIL and counts.
  virtual Value call(const std::string& name, std::vector<Value>& args) = 0;
};
using ObjectRef = std::shared_ptr<Object>;

// A deferred expression ({|| ... }), run as often as needed.
class Block {
 public:
  virtual ~Block() = default;
  virtual Value run(std::vector<Value>& args) = 0;
};
using BlockRef = std::shared_ptr<Block>;

class Value {
 public:
  enum class Type : std::uint8_t { Nil, Logical, Number, Text, Date, Array, Object, Block };

  Value() = default;
  Value(bool b) : type_(Type::Logical), num_(b ? 1 : 0) {}
  Value(double n) : type_(Type::Number), num_(n) {}
  Value(int n) : type_(Type::Number), num_(n) {}
  Value(long n) : type_(Type::Number), num_(static_cast<double>(n)) {}
  Value(long long n) : type_(Type::Number), num_(static_cast<double>(n)) {}
  Value(std::string s) : type_(Type::Text), text_(std::make_shared<std::string>(std::move(s))) {}
  Value(const char* s) : Value(std::string(s)) {}
  Value(ArrayRef a) : type_(Type::Array), array_(std::move(a)) {}
  Value(ObjectRef o) : type_(Type::Object), object_(std::move(o)) {}
  Value(BlockRef b) : type_(Type::Block), block_(std::move(b)) {}

  static Value nil() { return Value(); }
  // A date as a day number (days since 1 January 4713 BC, the Julian day); 0 is the
  // empty date.
  static Value date(long julianDay);
  static Value array(Array items = {});

  Type type() const { return type_; }
  bool isNil() const { return type_ == Type::Nil; }
  bool isLogical() const { return type_ == Type::Logical; }
  bool isNumber() const { return type_ == Type::Number; }
  bool isText() const { return type_ == Type::Text; }
  bool isDate() const { return type_ == Type::Date; }
  bool isArray() const { return type_ == Type::Array; }
  bool isObject() const { return type_ == Type::Object; }
  bool isBlock() const { return type_ == Type::Block; }

  // Accessors give a neutral value for another type (false, 0, "", empty array).
  bool asBool() const { return type_ == Type::Logical && num_ != 0; }
  double asNumber() const { return type_ == Type::Number ? num_ : 0; }
  long asDate() const { return type_ == Type::Date ? static_cast<long>(num_) : 0; }
  const std::string& asText() const;
  // The shared array itself: changes through it are seen by every holder.
  const ArrayRef& asArray() const;
  const ObjectRef& asObject() const { return object_; }
  const BlockRef& asBlock() const { return block_; }

  // The empty values of the Conventions: NIL, 0, .F., an empty array, or a text of
  // only blanks, tabs, CRs and LFs.
  bool isEmpty() const;
  // The one-letter type name ("U", "L", "N", "C", "D", "A", "O", "B").
  char typeLetter() const;

  // Exact equality of like values; values of different types are unequal.
  bool operator==(const Value& other) const;

 private:
  Type type_ = Type::Nil;
  double num_ = 0;
  std::shared_ptr<std::string> text_;
  ArrayRef array_;
  ObjectRef object_;
  BlockRef block_;
};

}  // namespace tavro
