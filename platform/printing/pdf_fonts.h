// The faces a PDF document uses, embedded as Type 3 fonts made from the FreeType outlines
// of the glyphs actually drawn: any scalable font file works alike, only the glyphs used
// go into the file, and a face without a bold of its own is emboldened in its outlines.
// Each font holds up to 256 glyphs; a face that needs more gets another.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/printing/font.h"
#include "platform/printing/pdf_file.h"

namespace tavro::printing::pdf {

struct GlyphCode {
  int font = 0;  // the font's object number, also its resource name /F<font>
  unsigned char code = 0;
  double advance = 0;  // the glyph's own advance, in ems
};

class Fonts {
 public:
  explicit Fonts(PdfFile& file) : file_(file) {}

  // The code that draws `glyph`, standing for `unicode`, from `font`'s face; the code is
  // `preferred` where that is free.
  GlyphCode code(const FontFile* font, bool bold, unsigned glyph, char32_t unicode, unsigned char preferred) {
    if (font != lastFont_ || bold != lastBold_) select(font, bold);
    for (auto& subset : last_->subsets)
      if (subset.glyph[preferred] == static_cast<int>(glyph) && subset.unicode[preferred] == unicode)
        return {subset.id, preferred, subset.advance[preferred]};
    return assign(*last_, glyph, unicode, preferred);
  }
  // " /F7 7 0 R" for each font so far, for a page's resources.
  const std::string& resources() const { return resources_; }
  // Writes every font with its glyphs; called once, when the document ends.
  void write();

 private:
  struct Subset {
    int id = 0;
    std::array<int, 256> glyph;  // -1: code free
    std::array<char32_t, 256> unicode{};
    std::array<double, 256> advance{};
    std::unordered_map<std::uint64_t, unsigned char> codes;  // glyph << 32 | unicode
    int used = 0;
    Subset() { glyph.fill(-1); }
  };
  struct Face {
    const FontFile* font = nullptr;
    bool bold = false;
    std::vector<Subset> subsets;
  };

  void select(const FontFile* font, bool bold);
  GlyphCode assign(Face& face, unsigned glyph, char32_t unicode, unsigned char preferred);
  void writeSubset(const Face& face, const Subset& subset);

  PdfFile& file_;
  std::vector<std::unique_ptr<Face>> faces_;
  Face* last_ = nullptr;
  const FontFile* lastFont_ = nullptr;
  bool lastBold_ = false;
  std::string resources_;
};

}  // namespace tavro::printing::pdf
