/*
 * Keeps open tables in a vector of areas, area n at index n - 1, and an area counts as free when
 * it has no table. Aliases are stored in upper case and looked up the same way, so letter case
 * does not matter. Tables come in through openInto or adoptNew, which refuse an alias held by
 * another area, and leave through close, which empties the area. The current number may lie beyond
 * the vector; the vector grows only when a table is placed.
 */
#include "platform/dbf/work_areas.h"

#include "platform/codepage/cp850.h"
#include "platform/fs/path.h"

namespace tavro::dbf {
namespace {

// The file's base name without its extension, the alias a table gets by default.
std::string defaultAlias(std::string_view path) {
  std::string name = fs::splitFolder(path).second;
  // Only the last extension goes, so "A.B.DBF" gives "A.B"; a name whose only dot comes first is
  // kept whole, or it would leave an empty alias.
  if (std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  return cp850::upper(name);
}

}  // namespace

// Failures are lost here; a caller that needs them calls closeAll first.
WorkAreas::~WorkAreas() { (void)closeAll(); }

// The lowest gap wins: with areas 1 and 3 in use it gives 2, with 1 to 3 in use it gives 4, which
// the vector does not hold yet.
int WorkAreas::firstFree() const {
  for (std::size_t i = 0; i < areas_.size(); ++i)
    if (!areas_[i].table) return static_cast<int>(i) + 1;
  return static_cast<int>(areas_.size()) + 1;
}

// The pointer goes into areas_, so it must not be kept across a resize.
WorkAreas::Area* WorkAreas::area(int number) {
  if (number < 1 || number > static_cast<int>(areas_.size())) return nullptr;
  return &areas_[number - 1];
}

// Negative numbers are ignored. A number past the vector is accepted and reads as an empty area.
void WorkAreas::select(int number) {
  if (number == 0) number = firstFree();
  if (number >= 1) current_ = number;
}

bool WorkAreas::select(std::string_view alias) {
  int number = areaOf(alias);
  if (number == 0) return false;
  current_ = number;
  return true;
}

int WorkAreas::areaOf(std::string_view alias) const {
  std::string wanted = cp850::upper(alias);
  if (wanted.empty()) return 0;
  for (std::size_t i = 0; i < areas_.size(); ++i)
    if (areas_[i].table && areas_[i].alias == wanted) return static_cast<int>(i) + 1;
  return 0;
}

Table* WorkAreas::table() {
  Area* a = area(current_);
  return a ? a->table.get() : nullptr;
}

Table* WorkAreas::table(std::string_view alias) {
  // An unknown alias gives 0, which area() turns into nullptr.
  Area* a = area(areaOf(alias));
  return a ? a->table.get() : nullptr;
}

std::string WorkAreas::alias() const { return alias(current_); }

std::string WorkAreas::alias(int number) const {
  if (number < 1 || number > static_cast<int>(areas_.size())) return "";
  const Area& a = areas_[number - 1];
  return a.table ? a.alias : "";
}

// The alias is checked before anything is closed, so a refused alias leaves the area's old table
// open. The old table is closed before the new open because its lock would refuse the same file.
// If the close or the open fails, the area is left empty.
Status WorkAreas::openInto(int number, std::string_view path, std::string_view alias,
                           OpenMode mode) {
  std::string name = alias.empty() ? defaultAlias(path) : cp850::upper(alias);
  if (name.empty()) return Error::invalid("a tabela precisa de um apelido");
  int holder = areaOf(name);
  // The area's own alias may be used again, since its table is about to be closed.
  if (holder != 0 && holder != number)
    return Error::invalid("apelido " + name + " j\xA0 est\xA0 em uso");
  Status closed = close(number);
  if (!closed) return closed;
  auto table = std::make_unique<Table>();
  if (Status s = table->open(path, mode); !s) return s;
  // Areas skipped over become empty ones: opening in area 7 with three present leaves 4 to 6 free.
  if (static_cast<int>(areas_.size()) < number) areas_.resize(number);
  areas_[number - 1] = Area{std::move(name), std::move(table)};
  return {};
}

Status WorkAreas::useNew(std::string_view path, std::string_view alias, OpenMode mode) {
  // As in xBase, the new area is selected even when the open then fails.
  current_ = firstFree();
  return openInto(current_, path, alias, mode);
}

// Ownership passes with the call: on a refusal the table is destroyed with the parameter, which
// closes it, and the new area stays selected but empty.
Status WorkAreas::adoptNew(std::unique_ptr<Table> table, std::string_view alias) {
  current_ = firstFree();
  std::string name = alias.empty() ? defaultAlias(table->path()) : cp850::upper(alias);
  if (name.empty()) return Error::invalid("a tabela precisa de um apelido");
  if (areaOf(name) != 0) return Error::invalid("apelido " + name + " j\xA0 est\xA0 em uso");
  if (static_cast<int>(areas_.size()) < current_) areas_.resize(current_);
  areas_[current_ - 1] = Area{std::move(name), std::move(table)};
  return {};
}

Status WorkAreas::use(std::string_view path, std::string_view alias, OpenMode mode) {
  return openInto(current_, path, alias, mode);
}

Status WorkAreas::close() { return close(current_); }

// The area is emptied even when the table's close fails, so the alias is free again and the status
// is the only trace. An empty or unknown area is a success.
Status WorkAreas::close(int number) {
  Area* a = area(number);
  if (!a || !a->table) return {};
  Status status = a->table->close();
  a->table.reset();
  a->alias.clear();
  return status;
}

Status WorkAreas::closeAll() {
  Status first;
  for (std::size_t i = 0; i < areas_.size(); ++i) {
    Status s = close(static_cast<int>(i) + 1);
    // Keeps only the first failure; the loop goes on so that the remaining tables are closed too.
    if (first && !s) first = s;
  }
  return first;
}

}  // namespace tavro::dbf
