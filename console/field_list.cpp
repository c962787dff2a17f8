/*
 * Collects field entries in one program-wide list and reads them later in order, with FieldsAside
 * lending a nested routine an empty list.
 */
#include "console/field_list.h"

#include <utility>

#include "console/console.h"
#include "console/widget_field.h"
#include "runtime/variables.h"

namespace tavro::console {

std::vector<PendingField>& pendingFields() {
  static std::vector<PendingField> fields;
  return fields;
}

void placeField(int row, int col, std::string variable, std::string picture) {
  pendingFields().push_back({row, col, std::move(variable), std::move(picture)});
}

bool readFields() {
  // Taken off the list first, so that a routine reached from an entry starts clean.
  std::vector<PendingField> fields = std::exchange(pendingFields(), {});
  for (const PendingField& f : fields) {
    Value value = vars::read(f.variable);
    // On Esc the fields accepted earlier keep their new values, this one is not stored and the
    // rest are dropped.
    if (!fieldEntry(f.row, f.col, value, f.picture)) return false;
    vars::assign(f.variable, value);
  }
  return true;
}

FieldsAside::FieldsAside() : kept_(std::exchange(pendingFields(), {})) {}

FieldsAside::~FieldsAside() { putBack(); }

void FieldsAside::putBack() {
  if (back_) return;
  back_ = true;
  // Replaces the whole list, so entries placed in the meantime and still unread are lost.
  pendingFields() = std::move(kept_);
}

}  // namespace tavro::console
