// The markup vocabulary: 101 rows, each a tag text with what happens when a Windows
// printer or a text-mode printer meets it. Built afresh for every print call, because
// the character-set number is written into the pitch and face actions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/value.h"

namespace tavro::engine {

struct TagRow {
  // How many elements the row has (2 to 4); "\par " has no third element, and only
  // row 1 and the function-tag rows have the spare fourth.
  int elements = 3;
  std::string tag;
  // Expression texts for the run-time's evaluator; "NIL" means no action.
  std::string windowsAction;
  // Absent when the row has no third element or holds the empty value there.
  std::optional<std::string> textAction;
  // Kept so that the list has the shape applications know; nothing reads it.
  std::optional<std::string> spare;
};

class TagTable {
 public:
  static constexpr int kRows = 101;

  // The table for a character-set text (the value of CSTDCHAR).
  static TagTable build(std::string_view charsetText);

  int size() const { return static_cast<int>(rows_.size()); }
  // Rows are numbered from 1, as the interpreter counts them.
  const TagRow& row(int number) const { return rows_.at(static_cast<std::size_t>(number - 1)); }

  // The first row whose tag text begins with the bracket text, letter case ignored
  // (code page 850 rules); none when no row does.
  std::optional<int> lookup(std::string_view bracket) const;

  // The text with every tag text removed, row by row in table order, letter case
  // counting; the function-tag rows remove nothing. One call serves one field. A
  // bracket tag is looked for only at the text's brackets, and a text holding none of
  // the tags' first bytes is given back at once, so plain report lines cost little.
  std::string strip(std::string_view text) const;

  // The array-of-rows form the run-time holds in AESTILO; the empty third element of
  // the function-tag rows is NIL.
  Value toValue() const;

 private:
  explicit TagTable(std::vector<TagRow> rows);
  std::vector<TagRow> rows_;
  std::vector<std::string> upperTags_;
  // Brackets looked up before, as they were written: a report repeats the same few.
  mutable std::unordered_map<std::string, std::optional<int>> looked_;
  // The first bytes of the tag texts that stripping removes, each once.
  std::vector<unsigned char> stripStarts_;
};

// The integer part of the number the character-set text begins with; 0 when none.
int charsetNumber(std::string_view charsetText);

}  // namespace tavro::engine
