/*
 * Implements the parts of Value that depend on its type tag. Logicals, numbers and dates share one
 * double, while texts, arrays, objects and blocks sit behind shared pointers, so copying a value
 * does not copy their contents. The text and array accessors fall back on shared empty constants
 * when the type differs.
 */
#include "runtime/value.h"

namespace tavro {

namespace {
const std::string kEmptyText;
// Every fallback of asArray returns this same array, so check the type before changing an array
// obtained there.
const ArrayRef kEmptyArray = std::make_shared<Array>();
}  // namespace

Value Value::date(long julianDay) {
  Value v;
  v.type_ = Type::Date;
  v.num_ = static_cast<double>(julianDay);
  return v;
}

Value Value::array(Array items) { return Value(std::make_shared<Array>(std::move(items))); }

const std::string& Value::asText() const {
  return type_ == Type::Text && text_ ? *text_ : kEmptyText;
}

const ArrayRef& Value::asArray() const {
  return type_ == Type::Array && array_ ? array_ : kEmptyArray;
}

bool Value::isEmpty() const {
  switch (type_) {
    case Type::Nil: return true;
    case Type::Logical:
    case Type::Number:
    case Type::Date: return num_ == 0;
    case Type::Text:
      for (char c : asText())
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
      return true;
    case Type::Array: return asArray()->empty();
    // Objects and blocks count as empty only when the pointer is null; their contents are not
    // asked.
    case Type::Object: return !object_;
    case Type::Block: return !block_;
  }
  return true;
}

char Value::typeLetter() const {
  switch (type_) {
    case Type::Nil: return 'U';
    case Type::Logical: return 'L';
    case Type::Number: return 'N';
    case Type::Text: return 'C';
    case Type::Date: return 'D';
    case Type::Array: return 'A';
    case Type::Object: return 'O';
    case Type::Block: return 'B';
  }
  return 'U';
}

bool Value::operator==(const Value& other) const {
  if (type_ != other.type_) return false;
  switch (type_) {
    case Type::Nil: return true;
    case Type::Logical:
    case Type::Number:
    case Type::Date: return num_ == other.num_;
    case Type::Text: return asText() == other.asText();
    // Arrays compare by identity, not by items: two separate arrays with equal items are unequal.
    case Type::Array: return array_ == other.array_;
    case Type::Object: return object_ == other.object_;
    case Type::Block: return block_ == other.block_;
  }
  return false;
}

}  // namespace tavro
