// One worksheet: the cells actually set, sparse per row, each holding a value and an
// interned style; column widths and styles; merged areas; the page setup. Whole-sheet
// and whole-column settings live once (the default and column styles) and reach the
// cells already set, as the application does, never by making cells.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/address.h"
#include "platform/automation/style.h"

namespace tavro::automation {

enum class CellKind : std::uint8_t { Blank, Number, Text, Formula, Logical, Date };

// A value as given to or read from a cell; texts in code page 850. A date is its
// serial (1 is 1 January 1900).
struct CellValue {
  CellKind kind = CellKind::Blank;
  double number = 0;
  std::string text;  // Text and Formula (the formula without its "=")
};

// One stored cell of a sheet row: its column, its style and its value.
struct SheetCell {
  std::uint32_t col = 0;
  std::uint32_t style = 0;
  CellKind kind = CellKind::Blank;
  std::uint32_t text = 0;  // into the sheet's texts, for Text and Formula
  double number = 0;
};

struct Column {
  double width = -1;  // -1: the sheet's standard width
  std::uint32_t style = 0;
  bool styled = false;
};

enum HeaderPart { kHeaderLeft, kHeaderCenter, kHeaderRight, kHeaderParts };

struct PageSetup {
  int orientation = xl::kPortrait;
  bool draft = false;
  int paperSize = 9;  // the Windows paper codes: 1 Letter, 5 Legal, 8 A3, 9 A4, 11 A5
  // Points.
  double leftMargin = 50.4, rightMargin = 50.4, topMargin = 54, bottomMargin = 54;
  double headerMargin = 21.6, footerMargin = 21.6;
  std::string header[kHeaderParts];         // code page 850, with the "&" codes
  std::string headerPicture[kHeaderParts];  // Linux path of the picture file
  std::string printTitleRows;               // as given; "" for none
  std::optional<std::pair<int, int>> titleRows;
};

// What a setting reaches: a rectangle of cells, whole columns, or the whole sheet.
struct Target {
  enum Kind { Cells, Columns, Sheet } kind = Cells;
  Area area;  // rows unused for Columns; unused for Sheet
  static Target cells(Area a) { return {Cells, a}; }
  static Target columns(int first, int last) { return {Columns, Area{1, first, kMaxRow, last}}; }
  static Target sheet() { return {Sheet, Area{1, 1, kMaxRow, kMaxColumn}}; }
};

inline constexpr double kStandardWidth = 8.43;
// The most cells one setting may make.
inline constexpr long kMaxCellsPerSetting = 1000000;

class Sheet {
 public:
  Sheet(std::string name, StyleTable& styles);

  const std::string& name() const { return name_; }
  StyleTable& styles() { return *styles_; }
  const StyleTable& styles() const { return *styles_; }

  // Values: every cell of a rectangle gets it; columns and the sheet take none.
  void setValue(const Target& target, const CellValue& value);
  CellValue value(int row, int col) const;

  // Changes one or more style properties wherever the target reaches.
  void editStyle(const Target& target, const std::function<void(Style&)>& edit);
  // The look of a cell (set or not).
  const Style& style(int row, int col) const;
  const Style& defaultStyle() const { return (*styles_)[defaultStyle_]; }
  std::uint32_t defaultStyleId() const { return defaultStyle_; }

  void setWidth(const Target& target, double width);
  double width(int col) const;
  double standardWidth() const { return standardWidth_; }

  // Merges the area; merged areas it overlaps join it. One cell merges nothing.
  void merge(const Area& area);
  const std::vector<Area>& merges() const { return merges_; }

  PageSetup& page() { return page_; }
  const PageSetup& page() const { return page_; }

  using Row = std::vector<SheetCell>;  // sorted by column
  const std::map<int, Row>& rows() const { return rows_; }
  const std::map<int, Column>& columns() const { return columns_; }
  const std::string& textOf(const SheetCell& c) const { return texts_[c.text]; }
  const SheetCell* find(int row, int col) const;
  long cellCount() const { return cellCount_; }
  // The last row and column holding a cell or a merge (0 when empty).
  int lastRow() const;
  int lastColumn() const;

 private:
  SheetCell& touch(int row, int col);
  std::uint32_t baseStyle(int col) const;
  void forEachTargetCell(const Target& target, const std::function<void(SheetCell&)>& fn);

  std::string name_;
  StyleTable* styles_;
  std::uint32_t defaultStyle_ = 0;
  double standardWidth_ = kStandardWidth;
  std::map<int, Row> rows_;
  std::map<int, Column> columns_;
  std::vector<std::string> texts_;
  std::vector<Area> merges_;
  PageSetup page_;
  long cellCount_ = 0;
};

}  // namespace tavro::automation
