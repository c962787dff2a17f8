// How expressions reach table fields: the current table's (`NAME`) and aliased ones
// (`PRN->C10PP`). The table layer installs the real access at start-up; tests a fake.
#pragma once

#include <optional>
#include <string_view>

#include "runtime/value.h"

namespace tavro {

class FieldAccess {
 public:
  virtual ~FieldAccess() = default;
  // The field `name` of the current record of the work area `alias` (empty: the current
  // work area); none when there is no such field.
  virtual std::optional<Value> read(std::string_view alias, std::string_view name) = 0;
  // Whether a work area of that alias is open.
  virtual bool hasAlias(std::string_view alias) = 0;
};

// Installs the access (nullptr: no tables); returns the previous one.
FieldAccess* setFieldAccess(FieldAccess* access);
FieldAccess* fieldAccess();

}  // namespace tavro
