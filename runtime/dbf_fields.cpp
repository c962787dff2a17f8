/*
 * Finds a field by alias and name and turns the current record's content into a Value of the
 * field's type. An unknown table or field gives nullopt, whereas a blank date or logical still
 * gives a value.
 */
#include "runtime/dbf_fields.h"

#include "runtime/dates.h"

namespace tavro {

namespace {
// "YYYYMMDD"; blank or impossible gives the empty date.
long dateOf(const std::string& bytes) {
  if (bytes.size() < 8) return 0;
  int parts[3] = {0, 0, 0};
  const int widths[3] = {4, 2, 2};
  std::size_t at = 0;
  for (int p = 0; p < 3; ++p)
    for (int i = 0; i < widths[p]; ++i, ++at) {
      char c = bytes[at];
      // Any blank or other non-digit makes the whole date empty.
      if (c < '0' || c > '9') return 0;
      parts[p] = parts[p] * 10 + (c - '0');
    }
  return dates::fromYmd(parts[0], parts[1], parts[2]);
}

bool isTrue(const std::string& bytes) {
  std::size_t i = bytes.find_first_not_of(' ');
  // The first non-blank byte decides, so an all-blank field, 'F' and '?' are false.
  return i != std::string::npos && (bytes[i] == 'T' || bytes[i] == 't' || bytes[i] == 'Y' ||
                                    bytes[i] == 'y');
}
}  // namespace

std::optional<Value> DbfFields::read(std::string_view alias, std::string_view name) {
  // An empty alias means the current work area.
  dbf::Table* table = alias.empty() ? areas_.table() : areas_.table(alias);
  if (!table) return std::nullopt;
  int index = table->fieldIndex(name);
  if (index < 0) return std::nullopt;
  switch (table->fields()[index].type) {
    case dbf::FieldType::Character: return Value(table->field(index));
    case dbf::FieldType::Numeric: return Value(table->number(index));
    case dbf::FieldType::Logical: return Value(isTrue(table->field(index)));
    case dbf::FieldType::Date: return Value::date(dateOf(table->field(index)));
  }
  return std::nullopt;
}

// Area 0 stands for an alias that is not in use.
bool DbfFields::hasAlias(std::string_view alias) { return areas_.areaOf(alias) != 0; }

}  // namespace tavro
