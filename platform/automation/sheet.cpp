/*
 * Keeps a worksheet's cells as sorted vectors per row, made only when a rectangle is set. Setters
 * pass through forEachTargetCell, which creates missing cells for a rectangle but only visits
 * stored ones for columns or the whole sheet. Styles are ids into a table shared with the caller,
 * which must outlive the sheet; a cell not stored takes its column's style, or else the sheet's
 * default. Texts live in a separate vector that cells index.
 */
#include "platform/automation/sheet.h"

#include <algorithm>
#include <unordered_map>

#include "platform/automation/refusal.h"

namespace tavro::automation {
namespace {

// Both bounds are inclusive: rows 1 to 2 by columns 1 to 3 are 6 cells.
long cellsIn(const Area& a) {
  return static_cast<long>(a.bottom - a.top + 1) * static_cast<long>(a.right - a.left + 1);
}

void checkSize(const Area& a) {
  if (cellsIn(a) > kMaxCellsPerSetting) refuse("Intervalo grande demais para esta opera\x87\xC6o");
}

}  // namespace

Sheet::Sheet(std::string name, StyleTable& styles) : name_(std::move(name)), styles_(&styles) {}

// The pointer leads into the row's vector, so a later insertion into that row can invalidate it.
const SheetCell* Sheet::find(int row, int col) const {
  auto r = rows_.find(row);
  if (r == rows_.end()) return nullptr;
  auto it = std::lower_bound(r->second.begin(), r->second.end(), static_cast<std::uint32_t>(col),
                             [](const SheetCell& c, std::uint32_t v) { return c.col < v; });
  if (it == r->second.end() || it->col != static_cast<std::uint32_t>(col)) return nullptr;
  return &*it;
}

// A column entry may exist for its width alone; only the styled flag makes its style count.
std::uint32_t Sheet::baseStyle(int col) const {
  auto c = columns_.find(col);
  return c != columns_.end() && c->second.styled ? c->second.style : defaultStyle_;
}

// Finds the cell or inserts a blank one in column order, which the binary searches rely on. With
// columns 1 and 3 stored, asking for 2 inserts before 3. The reference holds only until the next
// insertion into the row.
SheetCell& Sheet::touch(int row, int col) {
  Row& r = rows_[row];
  auto key = static_cast<std::uint32_t>(col);
  // Reports mostly fill a row from left to right: check the end first.
  if (!r.empty() && r.back().col == key) return r.back();
  auto it = r.empty() || r.back().col < key
                ? r.end()
                : std::lower_bound(r.begin(), r.end(), key,
                                   [](const SheetCell& c, std::uint32_t v) { return c.col < v; });
  if (it != r.end() && it->col == key) return *it;
  SheetCell cell;
  cell.col = key;
  // A new cell starts with the look it already showed while not stored.
  cell.style = baseStyle(col);
  ++cellCount_;
  return *r.insert(it, cell);
}

void Sheet::forEachTargetCell(const Target& target, const std::function<void(SheetCell&)>& fn) {
  const Area& a = target.area;
  switch (target.kind) {
    case Target::Cells:
      // Checked before the first touch, so a refused rectangle creates no cells.
      checkSize(a);
      for (int row = a.top; row <= a.bottom; ++row)
        for (int col = a.left; col <= a.right; ++col) fn(touch(row, col));
      break;
    case Target::Columns:
      for (auto& [row, cells] : rows_)
        for (SheetCell& c : cells)
          if (static_cast<int>(c.col) >= a.left && static_cast<int>(c.col) <= a.right) fn(c);
      break;
    case Target::Sheet:
      for (auto& [row, cells] : rows_)
        for (SheetCell& c : cells) fn(c);
      break;
  }
}

void Sheet::setValue(const Target& target, const CellValue& value) {
  if (target.kind != Target::Cells) refuse("Valor n\xC6o aceito para colunas ou planilha inteiras");
  forEachTargetCell(target, [&](SheetCell& c) {
    // Read before the kind is overwritten: it tells whether c.text is a slot this cell owns. Slots
    // are not shared between cells, so a text can be replaced in place.
    bool hadText = c.kind == CellKind::Text || c.kind == CellKind::Formula;
    bool hasText = value.kind == CellKind::Text || value.kind == CellKind::Formula;
    if (hasText) {
      if (hadText) {
        texts_[c.text] = value.text;
      } else {
        c.text = static_cast<std::uint32_t>(texts_.size());
        texts_.push_back(value.text);
      }
    } else if (hadText) {
      // The slot is emptied but not erased, since erasing would shift the indexes other cells
      // hold.
      texts_[c.text].clear();
      texts_[c.text].shrink_to_fit();
    }
    c.kind = value.kind;
    c.number = value.number;
  });
}

CellValue Sheet::value(int row, int col) const {
  CellValue v;
  if (const SheetCell* c = find(row, col)) {
    v.kind = c->kind;
    v.number = c->number;
    if (c->kind == CellKind::Text || c->kind == CellKind::Formula) v.text = texts_[c->text];
  }
  return v;
}

// The edit runs once per distinct old style, so it must depend only on the Style it is given.
// Defaults and column styles change along with the stored cells, so cells made later start with
// the new look.
void Sheet::editStyle(const Target& target, const std::function<void(Style&)>& edit) {
  // One edit maps each old look to one new look: compute each once.
  std::unordered_map<std::uint32_t, std::uint32_t> done;
  auto apply = [&](std::uint32_t id) {
    auto [it, added] = done.try_emplace(id, 0);
    if (added) {
      // Edits a copy, because the table's entry may be shared by many other cells.
      Style s = (*styles_)[id];
      edit(s);
      it->second = styles_->intern(s);
    }
    return it->second;
  };
  if (target.kind == Target::Sheet) {
    defaultStyle_ = apply(defaultStyle_);
    // Columns without a style of their own are left alone, as they follow the default just
    // changed.
    for (auto& [col, c] : columns_)
      if (c.styled) c.style = apply(c.style);
  } else if (target.kind == Target::Columns) {
    for (int col = target.area.left; col <= target.area.right; ++col) {
      Column& c = columns_[col];
      c.style = apply(c.styled ? c.style : defaultStyle_);
      c.styled = true;
    }
  }
  forEachTargetCell(target, [&](SheetCell& c) { c.style = apply(c.style); });
}

const Style& Sheet::style(int row, int col) const {
  if (const SheetCell* c = find(row, col)) return (*styles_)[c->style];
  return (*styles_)[baseStyle(col)];
}

void Sheet::setWidth(const Target& target, double width) {
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(width >= 0 && width <= 255)) refuse("Largura de coluna fora de 0 a 255");
  if (target.kind == Target::Sheet) {
    standardWidth_ = width;
    // Dropping the columns' own widths makes them follow the new standard one; their styles stay.
    for (auto& [col, c] : columns_) c.width = -1;
    return;
  }
  for (int col = target.area.left; col <= target.area.right; ++col) columns_[col].width = width;
}

double Sheet::width(int col) const {
  auto c = columns_.find(col);
  return c != columns_.end() && c->second.width >= 0 ? c->second.width : standardWidth_;
}

void Sheet::merge(const Area& area) {
  if (area.top == area.bottom && area.left == area.right) return;
  Area u = area;
  // Starts over after each join, because the grown area may now reach merges already passed, and
  // erase invalidates the iterator. Each round removes one merge, so the loop ends. Joining
  // {1,1,1,3} with {1,3,2,4} gives {1,1,2,4}.
  for (bool grown = true; grown;) {
    grown = false;
    for (auto it = merges_.begin(); it != merges_.end(); ++it) {
      if (!it->overlaps(u)) continue;
      u = Area{std::min(u.top, it->top), std::min(u.left, it->left), std::max(u.bottom, it->bottom),
               std::max(u.right, it->right)};
      merges_.erase(it);
      grown = true;
      break;
    }
  }
  merges_.push_back(u);
}

int Sheet::lastRow() const {
  // The map is ordered by row, so its last key is the highest.
  int last = rows_.empty() ? 0 : rows_.rbegin()->first;
  for (const Area& m : merges_) last = std::max(last, m.bottom);
  return last;
}

int Sheet::lastColumn() const {
  int last = 0;
  for (const auto& [row, cells] : rows_)
    if (!cells.empty()) last = std::max(last, static_cast<int>(cells.back().col));
  for (const Area& m : merges_) last = std::max(last, m.right);
  return last;
}

}  // namespace tavro::automation
