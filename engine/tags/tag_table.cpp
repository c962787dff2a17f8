#include "engine/tags/tag_table.h"

#include <algorithm>
#include <array>

#include "engine/tags/text_edit.h"
#include "runtime/text.h"
#include "platform/codepage/cp850.h"

namespace tavro::engine {

namespace {

bool strips(const TagRow& r) { return !r.tag.empty() && !r.tag.starts_with("[*"); }

}  // namespace

int charsetNumber(std::string_view charsetText) { return text::toInt(text::numericValue(charsetText)); }

TagTable::TagTable(std::vector<TagRow> rows) : rows_(std::move(rows)) {
  upperTags_.reserve(rows_.size());
  for (const TagRow& r : rows_) {
    upperTags_.push_back(cp850::upper(r.tag));
    const auto first = static_cast<unsigned char>(r.tag.empty() ? 0 : r.tag[0]);
    if (strips(r) && std::find(stripStarts_.begin(), stripStarts_.end(), first) == stripStarts_.end())
      stripStarts_.push_back(first);
  }
}

std::optional<int> TagTable::lookup(std::string_view bracket) const {
  constexpr std::size_t kRemembered = 4096;  // a report of ever new brackets stays small
  constexpr std::size_t kLongest = 64;       // longer than any tag: looked up every time
  if (bracket.size() <= kLongest)
    if (auto seen = looked_.find(std::string(bracket)); seen != looked_.end()) return seen->second;
  const std::string wanted = cp850::upper(bracket);
  std::optional<int> found;
  for (std::size_t i = 0; i < upperTags_.size() && !found; ++i)
    if (upperTags_[i].starts_with(wanted)) found = static_cast<int>(i + 1);
  if (bracket.size() <= kLongest) {
    if (looked_.size() >= kRemembered) looked_.clear();
    looked_.emplace(std::string(bracket), found);
  }
  return found;
}

std::string TagTable::strip(std::string_view text) const {
  // Cheap tests that a row cannot be present: its first byte is not in the text (the
  // bytes only become fewer as tags go), or no bracket is followed by its second byte.
  std::array<bool, 256> bytes{};
  const std::string_view body = text::withoutTrailingBlanks(text);  // fields are padded
  for (char c : body) bytes[static_cast<unsigned char>(c)] = true;
  if (body.size() < text.size()) bytes[' '] = true;
  std::string out(text);
  if (std::none_of(stripStarts_.begin(), stripStarts_.end(), [&](unsigned char c) { return bytes[c]; })) return out;
  std::vector<std::size_t> brackets;
  std::array<bool, 256> afterBracket{};
  auto findBrackets = [&] {
    brackets.clear();
    afterBracket.fill(false);
    for (std::size_t at = out.find('['); at != std::string::npos; at = out.find('[', at + 1)) {
      brackets.push_back(at);
      if (at + 1 < out.size()) afterBracket[static_cast<unsigned char>(out[at + 1])] = true;
    }
  };
  findBrackets();
  for (const TagRow& r : rows_) {
    if (!strips(r)) continue;
    const std::string& tag = r.tag;
    if (!bytes[static_cast<unsigned char>(tag[0])]) continue;
    if (tag[0] == '[' && tag.size() > 1 && !afterBracket[static_cast<unsigned char>(tag[1])]) continue;
    const bool present = tag[0] == '['
                             ? std::any_of(brackets.begin(), brackets.end(),
                                           [&](std::size_t at) { return out.compare(at, tag.size(), tag) == 0; })
                             : out.find(tag) != std::string::npos;
    if (!present) continue;
    out = removeAll(out, tag);
    findBrackets();
  }
  return out;
}

Value TagTable::toValue() const {
  Array rows;
  rows.reserve(rows_.size());
  for (const TagRow& r : rows_) {
    Array e{Value(r.tag), Value(r.windowsAction)};
    if (r.elements >= 3) e.push_back(r.textAction ? Value(*r.textAction) : Value());
    if (r.elements >= 4) e.push_back(r.spare ? Value(*r.spare) : Value());
    rows.push_back(Value::array(std::move(e)));
  }
  return Value::array(std::move(rows));
}

}  // namespace tavro::engine
