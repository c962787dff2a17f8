// Table fields for expressions, from the work areas of the table layer.
#pragma once

#include "platform/dbf/work_areas.h"
#include "runtime/field_access.h"

namespace tavro {

// Character fields give their raw bytes (trailing blanks kept), N fields numbers,
// L fields logicals, D fields dates (blank: the empty date).
class DbfFields : public FieldAccess {
 public:
  explicit DbfFields(dbf::WorkAreas& areas) : areas_(areas) {}
  std::optional<Value> read(std::string_view alias, std::string_view name) override;
  bool hasAlias(std::string_view alias) override;

 private:
  dbf::WorkAreas& areas_;
};

}  // namespace tavro
