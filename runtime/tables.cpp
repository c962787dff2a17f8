#include "runtime/tables.h"

#include "runtime/dbf_fields.h"
#include "runtime/program.h"

namespace tavro {

dbf::WorkAreas& workAreas() {
  static dbf::WorkAreas areas;
  static DbfFields fields(areas);
  static bool closeAtEnd = false;
  // Tests and start-up may have dropped the access; the tables are the natural one.
  if (!fieldAccess()) setFieldAccess(&fields);
  if (!closeAtEnd) {
    closeAtEnd = true;
    addEndHook([] {
      closeAtEnd = false;
      (void)areas.closeAll();
    });
  }
  return areas;
}

}  // namespace tavro
