/*
 * Converts UTF-8 texts to code page 850 and centres titles by their converted length, so an
 * accented letter counts once and tags don't count.
 */
#include "demo/page_writer.h"

#include "platform/codepage/cp850.h"

namespace tavro::demo {

std::string cp(std::string_view utf8) { return cp850::fromUtf8(utf8); }

void PageWriter::centred(int row, std::string_view before, std::string_view title,
                         std::string_view after) {
  std::string text = cp(title);
  int col = (80 - static_cast<int>(text.size())) / 2;
  raw(row, col, cp(before) + text + cp(after));
}

}  // namespace tavro::demo
