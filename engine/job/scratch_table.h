// The scratch line tables: "TELA" + n + ".DBF" made new after a folder prefix, open
// exclusive (and so held) in a new work area from the moment it exists, filled from a
// text file, and deleted while still held when it goes. The start-up clean-up and the
// spooler know these names and take only tables nobody holds.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/fs/file.h"
#include "platform/outcome/outcome.h"

namespace tavro::engine {

inline constexpr std::size_t kLineWidth = 254;          // LINHARTFA
inline constexpr std::size_t kContinuationWidth = 250;  // LINHARTFB
// Both fields of the tag strip's table; a stripped record is written back as 500.
inline constexpr std::size_t kStripFieldWidth = 250;

// XTEMP: the folder prefix of every scratch name ("" when it holds no text).
std::string scratchPrefix();

// A new scratch file PREFIX + KIND + number + EXTENSION: numbers are drawn until
// `create` makes one or fails for a reason other than a taken name. Gives the last try.
Status drawScratchName(std::string_view prefix, std::string_view kind, std::string_view extension,
                       const std::function<Status(const std::string& path)>& create);

// The print's and the spreadsheet build's table: a line and its continuation.
const std::vector<dbf::Field>& lineTableFields();
// The tag strip's table.
const std::vector<dbf::Field>& stripTableFields();

class ScratchTable {
 public:
  ScratchTable(std::string alias, std::vector<dbf::Field> fields);
  ~ScratchTable() { drop(); }
  ScratchTable(const ScratchTable&) = delete;
  ScratchTable& operator=(const ScratchTable&) = delete;

  // Draws numbers after `prefix` (a DOS folder, "" for the current one) until a name is
  // new; a failure other than a taken name ends the draws. A failure names the file it
  // failed on. A table made before goes first.
  Status create(std::string_view prefix);
  // One attempt under a name a failed create gave.
  Status createAt(const std::string& path);

  // The records become the lines of a text file (CR LF ends one); an open file is read
  // from its start.
  Status fill(std::string_view file);
  Status fill(fs::File& file);

  // Null once dropped, or when its area no longer holds it.
  dbf::Table* table() const;
  int area() const { return area_; }
  const std::string& path() const { return path_; }
  // Deleted while still held, then its area closed.
  void drop();

 private:
  std::string alias_;
  std::vector<dbf::Field> fields_;
  std::string path_;
  int area_ = 0;
};

}  // namespace tavro::engine
