// Numbered work areas holding open tables under aliases, with one current area.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/table.h"

namespace tavro::dbf {

class WorkAreas {
 public:
  WorkAreas() = default;
  ~WorkAreas();  // closes every table
  WorkAreas(const WorkAreas&) = delete;
  WorkAreas& operator=(const WorkAreas&) = delete;

  // Opens the table in the first free area (areas count from 1) and makes it current.
  // An empty alias means the file's base name in upper case. An alias already in use
  // is refused (Invalid); a lock refusal is a SharingViolation.
  Status useNew(std::string_view path, std::string_view alias, OpenMode mode);
  // Puts a table already open into the first free area and makes it current.
  Status adoptNew(std::unique_ptr<Table> table, std::string_view alias);
  // Opens into the current area, closing what it held.
  Status use(std::string_view path, std::string_view alias, OpenMode mode);

  int current() const { return current_; }
  void select(int area);                 // any number >= 1; 0 selects the first free area
  bool select(std::string_view alias);   // false (nothing changes) for an unknown alias
  int areaOf(std::string_view alias) const;  // 0 when no area has it; letter case ignored

  Table* table();                        // the current area's, nullptr when empty
  Table* table(std::string_view alias);  // nullptr for an unknown alias
  std::string alias() const;             // the current area's, "" when empty
  std::string alias(int area) const;

  Status close();           // the current area's table
  Status close(int area);
  Status closeAll();        // the end hook; gives the first failure, closes the rest

 private:
  struct Area {
    std::string alias;
    std::unique_ptr<Table> table;
  };
  int firstFree() const;
  Area* area(int number);
  Status openInto(int number, std::string_view path, std::string_view alias, OpenMode mode);

  std::vector<Area> areas_;  // index 0 is area 1
  int current_ = 1;
};

}  // namespace tavro::dbf
