/*
 * Keeps one process-wide pointer that is swapped but never deleted here, so ownership stays
 * outside.
 */
#include "runtime/field_access.h"

namespace tavro {

namespace {
FieldAccess* gAccess = nullptr;
}

FieldAccess* setFieldAccess(FieldAccess* access) {
  FieldAccess* previous = gAccess;
  gAccess = access;
  return previous;
}

FieldAccess* fieldAccess() { return gAccess; }

}  // namespace tavro
