#include "runtime/table_io.h"

#include "runtime/error.h"

namespace tavro {

namespace {

// The failure is built only when the first try fails: these run once per record.
bool retried(Status first, int code, const char* description, const dbf::Table& table,
             const std::function<Status()>& again) {
  if (first) return true;
  RuntimeError failure("DBFNTX", code, description);
  failure.file(table.path()).retry().defaultable();
  bool shown = false;
  return withDefaultHandler(failure, [&] {
    if (shown) return again();
    shown = true;
    return first;
  });
}

}  // namespace

bool writeTable(const dbf::Table& table, const std::function<Status()>& write) {
  return retried(write(), 1011, "Erro de grava\x87\xC6o", table, write);
}

bool moveInTable(dbf::Table& table, const std::function<Status()>& move) {
  // A change not yet written would be given up by the move: it is a write, shown as one.
  (void)writeTable(table, [&] { return table.flush(); });
  // Retry reads the record again: a skip run again would go further.
  return retried(move(), 1010, "Erro de leitura", table, [&] { return table.reread(); });
}

void refillTable(dbf::Table& table, const std::vector<std::string>& lines) {
  (void)writeTable(table, [&] { return table.zap(); });
  for (const std::string& line : lines) {
    // After Default on a record not added, the rest would only fail the same way.
    if (!writeTable(table, [&] { return table.appendBlank(); })) break;
    (void)writeTable(table, [&] { return table.replace(0, line); });
  }
  (void)writeTable(table, [&] { return table.flush(); });  // the last record, before any move hides its failure
}

void dropCurrentRecord(dbf::Table& table) {
  if (writeTable(table, [&] { return table.markDeleted(); })) (void)writeTable(table, [&] { return table.pack(); });
}

}  // namespace tavro
