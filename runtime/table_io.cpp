#include "runtime/table_io.h"

#include "runtime/error.h"

namespace tavro {

bool writeTable(const dbf::Table& table, const std::function<Status()>& write) {
  RuntimeError failure("DBFNTX", 1011, "Erro de grava\x87\xC6o");
  failure.file(table.path()).retry().defaultable();
  return withDefaultHandler(failure, write);
}

bool moveInTable(dbf::Table& table, const std::function<Status()>& move) {
  RuntimeError failure("DBFNTX", 1010, "Erro de leitura");
  failure.file(table.path()).retry().defaultable();
  bool moved = false;
  return withDefaultHandler(failure, [&] {
    if (moved) return table.reread();  // a skip run again would go further
    moved = true;
    return move();
  });
}

void refillTable(dbf::Table& table, const std::vector<std::string>& lines) {
  (void)writeTable(table, [&] { return table.zap(); });
  for (const std::string& line : lines)
    if (writeTable(table, [&] { return table.appendBlank(); })) (void)writeTable(table, [&] { return table.replace(0, line); });
  (void)writeTable(table, [&] { return table.flush(); });  // the last record, before any move hides its failure
}

void dropCurrentRecord(dbf::Table& table) {
  if (writeTable(table, [&] { return table.markDeleted(); })) (void)writeTable(table, [&] { return table.pack(); });
}

}  // namespace tavro
