/*
 * Makes a temporary table under a randomly numbered name, hands it to the program's shared work
 * areas and deletes it again. Creation goes from the name draw to createAt, once per number tried,
 * until a file is made or another kind of failure ends it. The object does not own the table
 * afterwards: it remembers alias, area number and path, and filling and dropping both look the
 * table up again through these.
 */
#include "engine/job/scratch_table.h"

#include <cerrno>
#include <memory>
#include <utility>

#include "console/scratch_number.h"
#include "platform/fs/path.h"
#include "runtime/tables.h"
#include "runtime/text.h"
#include "runtime/variables.h"

namespace tavro::engine {
namespace {

constexpr int kDraws = 1000;  // scratch numbers tried before giving up

dbf::Field character(const char* name, std::size_t width) {
  return {name, dbf::FieldType::Character, static_cast<std::uint8_t>(width)};
}

}  // namespace

Status drawScratchName(std::string_view prefix, std::string_view kind, std::string_view extension,
                       const std::function<Status(const std::string& path)>& create) {
  Status made;
  for (int i = 0; i < kDraws; ++i) {
    made = create(fs::mapPath(std::string(prefix) + std::string(kind) + text::numberText(RAN(Value(9999))) +
                              std::string(extension)));
    // Only EEXIST leads to another draw, so a missing folder ends at the first try; when every
    // draw hits a taken name, the caller gets the last EEXIST.
    if (made || made.error().code != EEXIST) return made;
  }
  return made;
}

std::string scratchPrefix() { return vars::lookup("XTEMP").value_or(Value()).asText(); }

const std::vector<dbf::Field>& lineTableFields() {
  static const std::vector<dbf::Field> fields = {character("LINHARTFA", kLineWidth),
                                                 character("LINHARTFB", kContinuationWidth)};
  return fields;
}

const std::vector<dbf::Field>& stripTableFields() {
  static const std::vector<dbf::Field> fields = {character("LINHARTFA", kStripFieldWidth),
                                                 character("LINHARTFB", kStripFieldWidth)};
  return fields;
}

ScratchTable::ScratchTable(std::string alias, std::vector<dbf::Field> fields)
    : alias_(std::move(alias)), fields_(std::move(fields)) {}

Status ScratchTable::create(std::string_view prefix) {
  drop();
  return drawScratchName(prefix, "TELA", ".DBF", [this](const std::string& path) { return createAt(path); });
}

Status ScratchTable::createAt(const std::string& path) {
  drop();
  dbf::WorkAreas& areas = workAreas();
  auto table = std::make_unique<dbf::Table>();
  Status made = table->createNew(path, fields_);
  if (made) made = areas.adoptNew(std::move(table), alias_);  // a refusal takes the table with it
  if (!made) {
    Error failure = made.error();
    if (failure.path.empty()) failure.path = path;
    return failure;
  }
  path_ = path;
  area_ = areas.current();
  return {};
}

Status ScratchTable::fill(std::string_view file) {
  dbf::Table* t = table();
  if (!t) return Error::invalid("nenhuma tabela tempor\xA0ria");
  // Emptying first makes a fill replace the records of the one before; if it fails, nothing is
  // appended.
  Status s = t->zap();
  if (s) s = t->appendFrom(file);
  return s;
}

Status ScratchTable::fill(fs::File& file) {
  dbf::Table* t = table();
  if (!t) return Error::invalid("nenhuma tabela tempor\xA0ria");
  Status s = t->zap();
  if (s) s = file.rewind();
  if (s) s = t->appendFrom(file);
  return s;
}

dbf::Table* ScratchTable::table() const {
  // Area 0 means no table. The alias must still lead to the same area, and the path must match
  // too, since either may have gone to another table meanwhile; without these checks drop() would
  // delete that table's file.
  if (area_ == 0 || workAreas().areaOf(alias_) != area_) return nullptr;
  dbf::Table* t = workAreas().table(alias_);
  return t && t->path() == path_ ? t : nullptr;
}

void ScratchTable::drop() {
  if (dbf::Table* t = table()) {
    (void)t->closeAndRemove();
    (void)workAreas().close(area_);
  }
  // Cleared even when the table was not found, so a second drop() does nothing.
  path_.clear();
  area_ = 0;
}

}  // namespace tavro::engine
