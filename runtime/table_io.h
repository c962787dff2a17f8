// Reads and writes of a table that the user may retry: a failure is never passed over
// silently, nor a record that could not be read taken for a blank one.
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

// Runs `move`, a move of `table`'s record pointer, under the default error handler: a
// failed read of the record it lands on shows DBFNTX/1010 with the table's file and the
// OS code. Retry reads that record again; the pointer stays where the move put it. True
// once the record is read; false when the user takes Default (a blank record, as after
// any failed move).
bool moveInTable(dbf::Table& table, const std::function<Status()>& move);

// The table emptied, then one record per line with the line in its first field; each
// write under writeTable (a record not added ends the lines), and the table flushed.
void refillTable(dbf::Table& table, const std::vector<std::string>& lines);

// The current record deleted and the table packed, under writeTable.
void dropCurrentRecord(dbf::Table& table);

}  // namespace tavro
