// Writes to a table that the user may retry: a failure is never passed over silently.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/outcome/outcome.h"

namespace tavro {

// Runs `write`, a change of `table`, under the default error handler: a failure shows
// DBFNTX/1011 with the table's file and the OS code. Retry writes again; true once it
// succeeds, false when the user takes Default (the caller goes on without it).
bool writeTable(const dbf::Table& table, const std::function<Status()>& write);

// The table emptied, then one record per line with the line in its first field; each
// write under writeTable (a record not added gets no text), and the table flushed.
void refillTable(dbf::Table& table, const std::vector<std::string>& lines);

// The current record deleted and the table packed, under writeTable.
void dropCurrentRecord(dbf::Table& table);

}  // namespace tavro
