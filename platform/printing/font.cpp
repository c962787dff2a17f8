/*
 * Turns a FontSpec into a Font measured in device units. loadFont looks for the exact spec first,
 * then for a font with the same metrics, and only then calls buildFont. That asks FontFiles for an
 * opened face, which comes from this run's memory, the answers kept on disk or fontconfig, in that
 * order. It then works out the cell size and the 256 glyphs, one for each byte. Opened faces live
 * as long as the process and are shared, and so is the character map selected in each, so code
 * that looks up a character has to select the map it needs first.
 */
#include "platform/printing/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <unordered_map>

#include "platform/codepage/cp850.h"
#include "platform/printing/face_cache.h"
#include "platform/printing/paper.h"

namespace tavro::printing {
namespace {

// Faces the reports name that have no metric-compatible free clone: the closest
// installed look-alike comes first, then whatever fontconfig finds.
struct Substitute {
  // Written in upper case, because ask compares it with the upper-cased face name.
  const char* face;
  const char* family;
};
const Substitute kSubstitutes[] = {
    {"COURIER NEW", "Liberation Mono"},     {"COURIER", "Liberation Mono"},
    {"TIMES NEW ROMAN", "Liberation Serif"}, {"ARIAL", "Liberation Sans"},
    {"LUCIDA CONSOLE", "DejaVu Sans Mono"}, {"VERDANA", "DejaVu Sans"},
    {"MONOTYPE CORSIVA", "Z003"},           {"WINGDINGS", "D050000L"},
    {"WEBDINGS", "D050000L"},
};

class FontFiles {
 public:
  // If this fails, library_ stays null, open returns null for every face, and buildFont falls back
  // to its fixed grid.
  FontFiles() { FT_Init_FreeType(&library_); }

  const FontFile* resolve(const std::string& face, bool bold, bool italic) {
    // Bold italic Arial gives "Arial|bi", the regular face "Arial|". The same key serves resolved_
    // and the cache on disk.
    std::string key = face + (bold ? "|b" : "|") + (italic ? "i" : "");
    auto found = resolved_.find(key);
    if (found != resolved_.end()) return found->second;
    // May come back into resolve for "sans-serif", which stores its own entry; match does not
    // retry that name, so it goes only one level deep. A null result is stored as well, and the
    // search for that key is not repeated.
    const FontFile* file = match(key, face, bold, italic);
    resolved_[key] = file;
    return file;
  }

 private:
  // The answer kept from an earlier run, else the font configuration's, read only then.
  const FontFile* match(const std::string& key, const std::string& face, bool bold, bool italic) {
    FaceCache& cache = FaceCache::standard();
    const FontFile* file = nullptr;
    // A kept answer that no longer opens leaves file null, and the configuration is asked as if
    // nothing had been kept.
    if (auto kept = cache.find(key)) file = open(*kept);
    if (!file)
      if (auto chosen = ask(face, bold, italic)) {
        file = open(*chosen);
        // Stored only after the file has opened, so an unusable choice is not handed to the next
        // run.
        if (file) cache.remember(key, *chosen);
      }
    // Nothing usable installed under that name: any scalable face will do.
    if (!file && face != "sans-serif") file = resolve("sans-serif", bold, italic);
    return file;
  }

  std::optional<FaceChoice> ask(const std::string& face, bool bold, bool italic) {
    // Loading the configuration is the slow part, so it waits for the first face that the kept
    // answers cannot give.
    if (!configured_) configured_ = FcInit() == FcTrue;
    FcPattern* pattern = FcPatternCreate();
    std::string utf8 = cp850::toUtf8(face);
    if (!utf8.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.c_str()));
    std::string upper = cp850::upper(face);
    // Families count in the order they are added: Verdana asks for "Verdana" first, then "DejaVu
    // Sans".
    for (const auto& s : kSubstitutes)
      if (upper == s.face)
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(s.family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions have to run before FcFontMatch: the first applies the configuration's
    // rules, the second fills in what is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::optional<FaceChoice> choice;
    if (match) {
      // The strings read here belong to the match pattern, so they are copied into choice before
      // it is destroyed.
      FcChar8* path = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        choice.emplace();
        choice->path = reinterpret_cast<const char*>(path);
        FcPatternGetInteger(match, FC_INDEX, 0, &choice->index);
        FcChar8* family = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
          choice->family = reinterpret_cast<const char*>(family);
        // Set beforehand, because a property missing from the match leaves its variable untouched.
        choice->weight = FC_WEIGHT_REGULAR;
        choice->slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &choice->weight);
        FcPatternGetInteger(match, FC_SLANT, 0, &choice->slant);
      }
      FcPatternDestroy(match);
    }
    return choice;
  }

  const FontFile* open(const FaceChoice& choice) {
    // One file can hold several faces, so the index is part of the key: face 2 of "a.ttc" is
    // "a.ttc#2". Different names that resolve to the same face share one FontFile.
    std::string key = choice.path + "#" + std::to_string(choice.index);
    auto found = files_.find(key);
    if (found != files_.end()) return found->second.get();
    FT_Face face = nullptr;
    if (!library_ || FT_New_Face(library_, choice.path.c_str(), choice.index, &face) != 0) return nullptr;
    // buildFont divides by units_per_EM and scales outlines freely, so bitmap faces and a zero em
    // are turned away here. No FontFile owns the face yet, so it is released by hand.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
      FT_Done_Face(face);
      return nullptr;
    }
    auto file = std::make_unique<FontFile>();
    file->face = face;
    file->path = choice.path;
    // A face the configuration names no family for goes by the one in its file.
    file->family = !choice.family.empty() ? choice.family : face->family_name ? face->family_name : "";
    file->bold = choice.weight >= FC_WEIGHT_DEMIBOLD;
    file->italic = choice.slant != FC_SLANT_ROMAN;
    file->fixedWidth = FT_IS_FIXED_WIDTH(face);
    const FontFile* result = file.get();
    files_[key] = std::move(file);
    return result;
  }

  FT_Library library_ = nullptr;
  bool configured_ = false;
  // Owns the opened faces. resolved_ and every Glyph point into it, so entries must not be erased.
  std::map<std::string, std::unique_ptr<FontFile>> files_;
  std::map<std::string, const FontFile*> resolved_;
};

// Kept for the whole process: fonts and documents refer to these faces by pointer.
FontFiles& fontFiles() {
  static FontFiles* files = new FontFiles;
  return *files;
}

// Returns 0, the index of the missing glyph, both when the face lacks this map and when the map
// lacks the code. The map stays selected in the shared face.
unsigned charIndex(FT_Face face, FT_Encoding encoding, FT_ULong code) {
  if (FT_Select_Charmap(face, encoding) != 0) return 0;
  return FT_Get_Char_Index(face, code);
}

// A byte in the symbol character set names the face's own symbol, as Windows maps it.
unsigned symbolIndex(FT_Face face, unsigned char byte) {
  // Symbol faces usually place byte 0x4A at 0xF04A, so that is tried before the bare byte and the
  // other maps.
  unsigned index = charIndex(face, FT_ENCODING_MS_SYMBOL, 0xF000 + byte);
  if (!index) index = charIndex(face, FT_ENCODING_MS_SYMBOL, byte);
  if (!index) index = charIndex(face, FT_ENCODING_ADOBE_CUSTOM, byte);
  if (!index) index = charIndex(face, FT_ENCODING_ADOBE_STANDARD, byte);
  if (!index) index = charIndex(face, FT_ENCODING_UNICODE, 0xF000 + byte);
  // The lookups above may have left another map selected, while buildFont goes on to look up
  // Unicode values in the same face.
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  return index;
}

long advanceUnits(FT_Face face, unsigned index) {
  FT_Fixed advance = 0;
  // Without scaling the advance comes back in whole font units, and no size has to be set on the
  // face.
  if (FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance) != 0) return 0;
  return advance;
}

// The average character width in font units, as Windows reports it.
double averageWidth(FT_Face face) {
  // Takes the average stored in the OS/2 table when it is positive, else the mean advance of the
  // letters a to z that the face has, else half of its widest advance or of the em.
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->xAvgCharWidth > 0) return os2->xAvgCharWidth;
  double sum = 0;
  int count = 0;
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  for (FT_ULong c = 'a'; c <= 'z'; ++c) {
    unsigned index = FT_Get_Char_Index(face, c);
    if (index) sum += advanceUnits(face, index), ++count;
  }
  if (count) return sum / count;
  return face->max_advance_width > 0 ? face->max_advance_width / 2.0 : face->units_per_EM / 2.0;
}

std::shared_ptr<const Font> buildFont(const FontSpec& spec) {
  auto font = std::make_shared<Font>();
  font->spec = spec;
  // specKey uses the same limit of 600; if the two differ, fonts of unlike weight would share
  // metrics.
  bool bold = spec.weight >= 600;
  const FontFile* file = fontFiles().resolve(spec.face, bold, spec.italic);
  font->name = file ? file->family : spec.face;
  font->syntheticBold = file && bold && !file->bold;
  font->syntheticItalic = file && spec.italic && !file->italic;
  // The fraction is dropped: 10.5 points become 10, and at 600 units per inch em is 83 (83.33
  // rounded). The cap comes before the cast, so a huge size still fits an int.
  int points = std::max(1, static_cast<int>(std::min(spec.points, 3000.0)));
  font->em = std::max(1, static_cast<int>(std::lround(points * kUnitsPerInch / 72.0)));
  if (!file) {  // no scalable face at all: measure as a fixed grid, draw nothing
    font->charHeight = font->em;
    font->ascent = font->em * 4 / 5;
    font->charWidth = std::max(1, font->em * 6 / 10);
    for (auto& g : font->glyphs) g.advance = font->charWidth;
    return font;
  }
  FT_Face face = file->face;
  double upem = face->units_per_EM;
  double unit = font->em / upem;  // device units per font unit
  double natural = averageWidth(face) * unit;
  int pitchWidth = 0;
  if (spec.widthDen > 0 && spec.widthNum > 0) {
    // A width of 1/17 inch is 35.29 units and becomes 35; whole units keep columns aligned.
    double w = static_cast<double>(kUnitsPerInch) * spec.widthNum / spec.widthDen;
    pitchWidth = std::max(1, static_cast<int>(std::min(w, 1e6)));
  }
  // A face averaging 50 units, asked for at 60, is stretched by 1.2. The lower bound prevents a
  // division by zero.
  font->scaleX = pitchWidth ? pitchWidth / std::max(natural, 1e-6) : 1.0;
  font->charWidth = pitchWidth ? pitchWidth : std::max(1, static_cast<int>(std::lround(natural)));

  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // The Windows heights win when they are set. FreeType gives the descender and the underline
  // position as negative below the baseline, hence the changed signs.
  double ascent = os2 && os2->usWinAscent ? os2->usWinAscent : face->ascender;
  double descent = os2 && os2->usWinDescent ? os2->usWinDescent : -face->descender;
  font->ascent = static_cast<int>(std::lround(ascent * unit));
  font->charHeight = std::max(1, static_cast<int>(std::lround((ascent + descent) * unit)));
  font->underlinePos = static_cast<int>(std::lround(-face->underline_position * unit));
  font->underlineThickness = std::max(1, static_cast<int>(std::lround(face->underline_thickness * unit)));

  // Chosen with the same kind of spacing as the main face, for characters that face lacks. It can
  // turn out to be the same file, which the loop checks.
  const FontFile* fallback = fontFiles().resolve(file->fixedWidth ? "DejaVu Sans Mono" : "DejaVu Sans", bold, spec.italic);
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  for (int b = 0; b < 256; ++b) {
    Glyph& g = font->glyphs[b];
    char32_t cp = cp850::toUnicode(static_cast<unsigned char>(b));
    g.unicode = cp;
    g.file = file;
    g.index = spec.charset == kCharsetSymbol ? symbolIndex(face, static_cast<unsigned char>(b)) : 0;
    // Reached for ordinary text and for symbol bytes that found nothing. If the fallback has no
    // glyph either, index 0 of the main face remains.
    if (!g.index) g.index = FT_Get_Char_Index(face, cp);
    if (!g.index && fallback && fallback != file) {
      FT_Select_Charmap(fallback->face, FT_ENCODING_UNICODE);
      unsigned index = FT_Get_Char_Index(fallback->face, cp);
      if (index) g.file = fallback, g.index = index;
    }
    if (file->fixedWidth) {
      // Glyphs borrowed from the fallback get the cell width too, so column n starts exactly at n
      // times charWidth.
      g.advance = font->charWidth;
    } else {
      // Uses the em of the face that supplied the glyph, since a fallback may have another one:
      // 1229 units of 2048 at em 83 and scale 1 give 49.8, so 50.
      double u = g.file->face->units_per_EM;
      g.advance = static_cast<int>(std::lround(advanceUnits(g.file->face, g.index) * font->em / u * font->scaleX));
    }
  }
  return font;
}

}  // namespace

std::pair<int, int> fontWidth(double m, double n) {
  auto saturate = [](double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(std::trunc(v), -2147483647.0, 2147483647.0));
  };
  // Whole numbers pass through unreduced, so {2, 20} stays {2, 20}. Infinities also end here and
  // become 0.
  if (std::trunc(m) == m && std::trunc(n) == n) return {saturate(m), saturate(n)};
  // Thousandths hold every fraction a report writes; the ratio is kept in lowest terms.
  const double bigM = std::round(m * 1000), bigN = std::round(n * 1000);
  // Past this limit the thousandths would not fit an int, so the fractions are dropped: {1,
  // 3000000.5} gives {1, 3000000}. NaN ends here as 0.
  if (!std::isfinite(bigM) || !std::isfinite(bigN) || std::fabs(bigM) > 2e9 || std::fabs(bigN) > 2e9)
    return {saturate(m), saturate(n)};
  long long a = static_cast<long long>(bigM), b = static_cast<long long>(bigN);
  const long long g = std::gcd(a, b);
  // When both values round to zero thousandths the divisor is 0, and the test keeps it from being
  // used.
  if (g > 1) a /= g, b /= g;
  return {static_cast<int>(a), static_cast<int>(b)};
}

double pitchOf(std::pair<int, int> width) {
  return width.first == 0 ? 0 : static_cast<double>(width.second) / width.first;
}

int Font::textWidth(std::string_view bytes) const {
  long width = 0;
  // Read as unsigned so that bytes from 128 up index the upper half of glyphs.
  for (unsigned char b : bytes) width += glyphs[b].advance;
  return static_cast<int>(std::min<long>(width, 1L << 30));
}

namespace {

// The bytes of a spec for a cache: `exact` holds every value as asked, else only what
// the metrics depend on.
std::string specKey(const FontSpec& spec, bool exact) {
  // Must cap and cut the size as buildFont does. Sizes 12 and 12.5 then share metrics while their
  // exact keys differ, as do weights 700 and 800.
  const int points = static_cast<int>(std::min(spec.points, 3000.0));
  const int values[] = {spec.widthNum,
                        spec.widthDen,
                        exact ? spec.weight : spec.weight >= 600,
                        exact ? spec.charset : spec.charset == kCharsetSymbol,
                        spec.underline,
                        spec.italic,
                        exact ? 0 : points};
  std::string key = spec.face;
  key += '\0';
  if (exact) key.append(reinterpret_cast<const char*>(&spec.points), sizeof spec.points);
  key.append(reinterpret_cast<const char*>(values), sizeof values);
  return key;
}

}  // namespace

std::shared_ptr<const Font> loadFont(const FontSpec& spec) {
  // Fonts by their metrics, and the fonts handed out by the exact spec, so that going
  // back to a font asked for before shares it instead of copying it.
  static auto* metrics = new std::unordered_map<std::string, std::shared_ptr<const Font>>;
  static auto* asked = new std::unordered_map<std::string, std::shared_ptr<const Font>>;
  std::string exact = specKey(spec, true);
  if (auto same = asked->find(exact); same != asked->end()) return same->second;
  // Clearing drops only the cache's own references; fonts still in use live on through their
  // shared pointers.
  if (asked->size() > 512) asked->clear();
  std::string key = specKey(spec, false);
  std::shared_ptr<const Font> font;
  if (auto found = metrics->find(key); found != metrics->end()) {
    // The stored font carries the spec of whoever asked first and is shared as const, so a copy
    // takes the new spec.
    auto copy = std::make_shared<Font>(*found->second);
    copy->spec = spec;  // the exact values asked, shared metrics
    font = std::move(copy);
  } else {
    if (metrics->size() > 512) metrics->clear();
    font = buildFont(spec);
    (*metrics)[key] = font;
  }
  (*asked)[exact] = font;
  return font;
}

}  // namespace tavro::printing

#if defined(__SANITIZE_ADDRESS__)
// fontconfig's configuration parser loses a few bytes once per process; they are not
// ours to free, and would fail every leak check of a program that prints.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
