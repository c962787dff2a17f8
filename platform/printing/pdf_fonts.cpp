#include "platform/printing/pdf_fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdio>

namespace tavro::printing::pdf {
namespace {

// What a synthetic bold adds to each stem, as a share of the em.
constexpr double kEmbolden = 1.0 / 24;
// Text readers guess the scale of a Type 3 font from the width of the glyph named "m",
// taking 0.6 em as usual. Each font keeps one code free for an invisible "m" that wide,
// so that their guess is exact and the words they extract stand where they are drawn.
constexpr int kCodesPerFont = 255;

std::string hex(unsigned value, int digits) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = kDigits[value & 15];
  return out;
}

// PostScript names hold only printable ASCII without delimiters.
std::string fontName(FT_Face face, bool bold) {
  const char* ps = FT_Get_Postscript_Name(face);
  std::string name = ps ? ps : (face->family_name ? face->family_name : "Font");
  for (char& c : name)
    if (c <= ' ' || c > '~' || std::string_view("()<>[]{}/%#").find(c) != std::string_view::npos) c = '_';
  if (bold) name += ",Bold";
  return name;
}

// Glyph space is thousandths of an em, the units of the font matrix [0.001 0 0 0.001 0 0]
// that readers assume for the font descriptor's metrics too.
struct Path {
  double scale = 1;  // thousandths of an em per font unit
  std::string out;
  FT_Vector last{};
  bool open = false;
  void point(double x, double y) {
    number(out, x * scale);
    out += ' ';
    number(out, y * scale);
    out += ' ';
  }
};

int moveTo(const FT_Vector* to, void* user) {
  auto* p = static_cast<Path*>(user);
  if (p->open) p->out += "h\n";
  p->point(to->x, to->y);
  p->out += "m\n";
  p->last = *to;
  p->open = true;
  return 0;
}
int lineTo(const FT_Vector* to, void* user) {
  auto* p = static_cast<Path*>(user);
  p->point(to->x, to->y);
  p->out += "l\n";
  p->last = *to;
  return 0;
}
int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* p = static_cast<Path*>(user);
  p->point(c1->x, c1->y);
  p->point(c2->x, c2->y);
  p->point(to->x, to->y);
  p->out += "c\n";
  p->last = *to;
  return 0;
}
int conicTo(const FT_Vector* c, const FT_Vector* to, void* user) {
  auto* p = static_cast<Path*>(user);
  const FT_Vector& from = p->last;
  p->point(from.x + 2.0 / 3 * (c->x - from.x), from.y + 2.0 / 3 * (c->y - from.y));
  p->point(to->x + 2.0 / 3 * (c->x - to->x), to->y + 2.0 / 3 * (c->y - to->y));
  p->point(to->x, to->y);
  p->out += "c\n";
  p->last = *to;
  return 0;
}

// The glyph's outline as a Type 3 glyph procedure, in glyph space (advance already so);
// it takes the colour of the text that shows it.
std::string glyphProcedure(FT_Face face, unsigned index, bool bold, double advance) {
  std::string out;
  number(out, advance);
  out += " 0 ";
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
      face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || face->glyph->outline.n_points == 0)
    return out + "0 0 0 0 d1\n";
  FT_Outline* outline = &face->glyph->outline;
  if (bold) FT_Outline_Embolden(outline, static_cast<FT_Pos>(face->units_per_EM * kEmbolden));
  FT_BBox box;
  FT_Outline_Get_CBox(outline, &box);
  Path path;
  path.scale = 1000.0 / face->units_per_EM;
  path.point(box.xMin, box.yMin);
  path.point(box.xMax, box.yMax);
  path.out += "d1\n";
  FT_Outline_Funcs funcs{moveTo, lineTo, conicTo, cubicTo, 0, 0};
  FT_Outline_Decompose(outline, &funcs, &path);
  if (path.open) path.out += "h\n";
  return out + path.out + "f\n";
}

}  // namespace

void Fonts::select(const FontFile* font, bool bold) {
  lastFont_ = font;
  lastBold_ = bold;
  for (auto& face : faces_)
    if (face->font == font && face->bold == bold) {
      last_ = face.get();
      return;
    }
  faces_.push_back(std::make_unique<Face>());
  last_ = faces_.back().get();
  last_->font = font;
  last_->bold = bold;
}

GlyphCode Fonts::assign(Face& face, unsigned glyph, char32_t unicode, unsigned char preferred) {
  std::uint64_t key = static_cast<std::uint64_t>(glyph) << 32 | unicode;
  for (auto& subset : face.subsets) {
    auto found = subset.codes.find(key);
    if (found != subset.codes.end()) return {subset.id, found->second, subset.advance[found->second]};
  }
  Subset* target = nullptr;
  for (auto& subset : face.subsets)
    if (subset.used < kCodesPerFont) target = &subset;
  if (!target) {
    face.subsets.emplace_back();
    target = &face.subsets.back();
    target->id = file_.reserve();
    resources_ += " /F" + std::to_string(target->id) + ' ' + std::to_string(target->id) + " 0 R";
  }
  int code = preferred;
  if (target->glyph[preferred] >= 0) code = static_cast<int>(std::find(target->glyph.begin(), target->glyph.end(), -1) - target->glyph.begin());
  FT_Fixed advance = 0;
  FT_Face ft = face.font->face;
  if (FT_Get_Advance(ft, glyph, FT_LOAD_NO_SCALE, &advance) != 0) advance = 0;
  target->glyph[code] = static_cast<int>(glyph);
  target->unicode[code] = unicode;
  target->advance[code] = static_cast<double>(advance) / ft->units_per_EM;
  target->codes[key] = static_cast<unsigned char>(code);
  ++target->used;
  return {target->id, static_cast<unsigned char>(code), target->advance[code]};
}

void Fonts::write() {
  for (const auto& face : faces_)
    for (const auto& subset : face->subsets) writeSubset(*face, subset);
}

void Fonts::writeSubset(const Face& face, const Subset& subset) {
  FT_Face ft = face.font->face;
  double upem = ft->units_per_EM;
  // At the code of "m" when that is free: readers that look a code up in the standard
  // encoding find it there, not a code without width.
  int spare = subset.glyph['m'] < 0 ? 'm'
                                    : static_cast<int>(std::find(subset.glyph.begin(), subset.glyph.end(), -1) -
                                                       subset.glyph.begin());
  int first = 0, last = 255;
  while (first < 255 && subset.glyph[first] < 0 && first != spare) ++first;
  while (last > first && subset.glyph[last] < 0 && last != spare) --last;

  std::string procs, differences, widths, unicodes;
  int mapped = 0;
  for (int code = first; code <= last; ++code) {
    int glyph = subset.glyph[code];
    double width = code == spare ? 600 : glyph < 0 ? 0 : subset.advance[code] * 1000;
    number(widths, width);
    widths += ' ';
    if (code == spare) {
      int proc = file_.reserve();
      file_.stream(proc, "", "0 0 0 0 0 0 d1\n");
      procs += "/m " + std::to_string(proc) + " 0 R ";
      differences += std::to_string(code) + " /m ";
    }
    if (glyph < 0) continue;
    std::string name = "/g" + std::to_string(glyph) + "u" + std::to_string(subset.unicode[code]);
    int proc = file_.reserve();
    file_.stream(proc, "", glyphProcedure(ft, static_cast<unsigned>(glyph), face.bold, width));
    procs += name + ' ' + std::to_string(proc) + " 0 R ";
    differences += std::to_string(code) + ' ' + name + ' ';
    char32_t u = subset.unicode[code];
    if (u) {
      unicodes += '<' + hex(static_cast<unsigned>(code), 2) + "> <";
      if (u > 0xFFFF) {  // as a surrogate pair
        char32_t v = u - 0x10000;
        unicodes += hex(0xD800 + (v >> 10), 4) + hex(0xDC00 + (v & 0x3FF), 4);
      } else {
        unicodes += hex(u, 4);
      }
      unicodes += ">\n";
      ++mapped;
    }
  }

  std::string cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
  // A bfchar block holds at most 100 entries.
  std::size_t at = 0;
  for (int left = mapped; left > 0; left -= 100) {
    int n = std::min(left, 100);
    cmap += std::to_string(n) + " beginbfchar\n";
    for (int i = 0; i < n; ++i) {
      std::size_t next = unicodes.find('\n', at) + 1;
      cmap += unicodes.substr(at, next - at);
      at = next;
    }
    cmap += "endbfchar\n";
  }
  cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  int toUnicode = file_.reserve();
  file_.stream(toUnicode, "", cmap);

  std::string name = fontName(ft, face.bold);
  std::string box;
  for (long v : {ft->bbox.xMin, ft->bbox.yMin, ft->bbox.xMax, ft->bbox.yMax}) {
    number(box, static_cast<double>(v) * 1000 / upem);
    box += ' ';
  }
  // Readers take the vertical extent of the text from these, in glyph space.
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
  double ascent = os2 && os2->usWinAscent ? os2->usWinAscent : ft->ascender;
  double descent = os2 && os2->usWinDescent ? os2->usWinDescent : -ft->descender;
  std::string metrics = " /Ascent ";
  number(metrics, ascent * 1000 / upem);
  metrics += " /Descent ";
  number(metrics, -descent * 1000 / upem);
  metrics += " /CapHeight ";
  number(metrics, ascent * 1000 / upem);
  int descriptor = file_.reserve();
  file_.begin(descriptor);
  file_.put("<< /Type /FontDescriptor /FontName /" + name + " /Flags 4 /FontBBox [" + box + "] /ItalicAngle 0" +
            metrics + " /StemV 80 >>");
  file_.end();

  const char* matrix = "[0.001 0 0 0.001 0 0]";
  file_.begin(subset.id);
  file_.put("<< /Type /Font /Subtype /Type3 /BaseFont /" + name + " /FontBBox [" + box + "] /FontMatrix " + matrix +
            " /Resources << >> /CharProcs << " + procs + ">> /Encoding << /Type /Encoding /Differences [" +
            differences + "] >> /FirstChar " + std::to_string(first) + " /LastChar " + std::to_string(last) +
            " /Widths [" + widths + "] /FontDescriptor " + std::to_string(descriptor) + " 0 R /ToUnicode " +
            std::to_string(toUnicode) + " 0 R >>");
  file_.end();
}

}  // namespace tavro::printing::pdf
