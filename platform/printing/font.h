// Printer fonts: a face found through fontconfig, measured with FreeType in device units
// (600 per inch), with whole-unit advances so that column arithmetic is exact.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

typedef struct FT_FaceRec_* FT_Face;

namespace tavro::printing {

inline constexpr int kCharsetSymbol = 2;

// What a SetFont asks for.
struct FontSpec {
  std::string face = "Courier New";
  double points = 12;  // kept exact; the font is made with its integer part
  int widthNum = 1;    // characters widthNum/widthDen inch wide; widthDen 0: the face's own
  int widthDen = 10;
  int weight = 400;
  bool underline = false;
  bool italic = false;
  int charset = 1;

  bool operator==(const FontSpec&) const = default;
};

// One font file opened once for the whole process.
struct FontFile {
  FT_Face face = nullptr;
  std::string path;
  std::string family;
  bool fixedWidth = false;
  bool bold = false;
  bool italic = false;
};

struct Glyph {
  const FontFile* file = nullptr;  // the primary face, or a fallback for a missing glyph
  unsigned index = 0;
  int advance = 0;
  char32_t unicode = 0;            // what the glyph stands for, for text extraction
};

class Font {
 public:
  FontSpec spec;
  std::string name;     // the face actually selected
  int em = 0;           // the character height asked for, device units
  double scaleX = 1;    // horizontal stretch that gives the asked pitch
  int charWidth = 0;    // average character width
  int charHeight = 0;   // ascent + descent: the height of a character cell
  int ascent = 0;
  int underlinePos = 0;        // below the baseline
  int underlineThickness = 1;
  bool syntheticBold = false;  // the face has no bold of its own
  bool syntheticItalic = false;
  std::array<Glyph, 256> glyphs{};

  int descent() const { return charHeight - ascent; }
  int textWidth(std::string_view bytes) const;
};

// The width {m, n} of characters m/n inch wide, from numbers that may hold a fraction:
// {1, 12.5} gives {2, 25}, so that the glyphs are 48 device units wide, not 50.
std::pair<int, int> fontWidth(double m, double n);
// Characters per inch of a width {m, n}: n / m; 0 for the face's own width.
double pitchOf(std::pair<int, int> width);

// Never fails: a face that is not installed resolves to the closest installed one.
std::shared_ptr<const Font> loadFont(const FontSpec& spec);

}  // namespace tavro::printing
