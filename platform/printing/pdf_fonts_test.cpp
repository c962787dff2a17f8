#include "platform/printing/pdf_fonts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <set>

namespace tavro::printing::pdf {
namespace {

TEST(PdfFonts, CodesArePreferredWhereFreeAndAFullFontGetsASuccessor) {
  auto font = loadFont({});
  const FontFile* face = font->glyphs['A'].file;
  ASSERT_NE(face, nullptr);
  std::FILE* scratch = std::tmpfile();
  ASSERT_NE(scratch, nullptr);
  PdfFile file(fileno(scratch));
  Fonts fonts(file);

  GlyphCode a = fonts.code(face, false, font->glyphs['A'].index, U'A', 'A');
  EXPECT_EQ(a.code, 'A');
  EXPECT_GT(a.advance, 0.5);  // the face's own advance, in ems
  // The same glyph standing for the same character keeps its code; the same glyph for
  // another character, or another glyph on a taken code, gets a code of its own.
  GlyphCode again = fonts.code(face, false, font->glyphs['A'].index, U'A', 'B');
  EXPECT_EQ(again.code, 'A');
  GlyphCode other = fonts.code(face, false, font->glyphs['A'].index, U'\u0391', 'A');
  EXPECT_NE(other.code, 'A');
  EXPECT_EQ(other.font, a.font);
  // Bold outlines are another font.
  EXPECT_NE(fonts.code(face, true, font->glyphs['A'].index, U'A', 'A').font, a.font);

  std::set<std::pair<int, int>> codes;
  for (char32_t u = 0x4E00; u < 0x4E00 + 300; ++u) {
    GlyphCode c = fonts.code(face, false, 1, u, 'x');
    EXPECT_TRUE(codes.insert({c.font, c.code}).second) << "code given twice for " << static_cast<unsigned>(u);
  }
  std::set<int> used;
  for (const auto& c : codes) used.insert(c.first);
  EXPECT_EQ(used.size(), 2u);  // 255 codes a font, one kept free for readers
  fonts.write();
  EXPECT_TRUE(file.finish(a.font));
  std::fclose(scratch);
}

}  // namespace
}  // namespace tavro::printing::pdf
