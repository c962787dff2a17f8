/*
 * Draws a framed window on the current console and darkens cells to give it a shadow. TRJANELA
 * first turns its run-time values into cells, texts and colours, then paints in layers: cleared
 * area, frame, shadow, title. TRSOMBRA makes the shadow by reading cells back, mapping their
 * attribute bytes through shadowAttribute and restoring them with their characters unchanged.
 */
#include "console/window.h"

#include <algorithm>
#include <cmath>

#include "console/console.h"
#include "runtime/text.h"
#include "runtime/variables.h"

namespace tavro {

namespace {

// NaN gives 0. The clamp precedes the cast because converting a double outside int's range is
// undefined; it also leaves room for sums such as r + 2.
int cellOf(const Value& v) {
  double n = v.asNumber();
  if (std::isnan(n)) return 0;
  return static_cast<int>(std::clamp(std::trunc(n), -1e6, 1e6));
}

std::string textOr(const Value& v, std::string fallback) {
  return v.isText() && !v.isEmpty() ? v.asText() : fallback;
}

// "W+/" and the background of the window colour: the two characters after its first
// "/" (its first two without one), less ",", "+" and "*".
std::string titleBarColour(const std::string& colour) {
  // "GR+/R" gives "W+/R"; "W+/B,N" takes "B," and loses the comma.
  size_t slash = colour.find('/');
  std::string bg = slash == std::string::npos ? colour.substr(0, 2) : colour.substr(slash + 1, 2);
  std::string kept;
  for (char c : bg)
    if (c != ',' && c != '+' && c != '*') kept += c;
  return "W+/" + kept;
}

}  // namespace

Value windowShadow() { return Value(vars::lookup("LSOMBRA").value_or(Value()).asBool()); }

bool TRJANELA(const Value& top, const Value& left, const Value& bottom, const Value& right,
              const Value& colour, const Value& title, const Value& shadow, const Value& frame,
              const Value& titleBar, const Value& titleColour) {
  console::Console& con = console::current();
  con.setBlink(false);
  int t = cellOf(top), l = cellOf(left), b = cellOf(bottom), r = cellOf(right);
  std::string winColour = textOr(colour, "W+/BG");
  std::string titleText = textOr(title, "");
  bool withShadow = !shadow.isEmpty();
  bool withBar = !titleBar.isEmpty();
  std::string frameText = textOr(frame, std::string(console::kSingleFrame));
  std::string ownTitleColour = textOr(titleColour, winColour);
  std::string barColour = titleBarColour(winColour);
  if (withBar) frameText = std::string(console::kTitleBarFrame);

  con.begin();
  con.setColour(winColour);
  con.clear(t, l, b, r);
  con.box(t, l, b, r, frameText);
  // Follows the frame because at the screen's edge the shadow falls on the window's own border,
  // which the box would otherwise paint over.
  if (withShadow) TRSOMBRA(t, l, b, r);
  if (!titleText.empty() && !withBar) {
    con.say(t, l + 1, text::centred("\xB4 " + titleText + " \xC3", r - l - 1, '\xC4'));
  } else if (!titleText.empty()) {
    con.say(t + 1, l + 1, text::centred(titleText, r - l - 2, ' '), barColour);
    // A reversed rectangle gives a negative width, which would become a huge count as size_t.
    con.say(t + 2, l, std::string(static_cast<size_t>(std::max(r - l + 1, 0)), '\xC4'));
  }
  // A prefix counts as equal, so the default, the window colour itself, skips this step.
  if (winColour.compare(0, ownTitleColour.size(), ownTitleColour) != 0) {
    int col = l + static_cast<int>(std::trunc((r - l - static_cast<double>(titleText.size())) / 2));
    con.say(t, col, " " + titleText + " ", ownTitleColour);
  }
  con.end();
  return true;
}

// Both halves of the byte go through one table: 63 is 3 and 15, mapped to 8 and 7, giving 135.
unsigned char shadowAttribute(unsigned char attribute) {
  static constexpr unsigned char kMap[16] = {0, 0, 8, 8, 0, 8, 0, 8, 0, 1, 2, 3, 4, 5, 6, 7};
  return static_cast<unsigned char>(16 * kMap[attribute >> 4] + kMap[attribute & 15]);
}

std::string TRSHADOW(const Value& attribute) {
  double n = attribute.asNumber();
  // fmod keeps the sign: -1 stays -1 and becomes 255 below, while 287 becomes 31.
  long v = std::isfinite(n) ? static_cast<long>(std::fmod(std::trunc(n), 256.0)) : 0;
  if (v < 0) v += 256;
  return std::string(1, static_cast<char>(shadowAttribute(static_cast<unsigned char>(v))));
}

void TRSOMBRA(const Value& top, const Value& left, const Value& bottom, const Value& right, const Value& inside) {
  console::Console& con = console::current();
  int t = cellOf(top), l = cellOf(left), b = cellOf(bottom), r = cellOf(right);
  struct Region { int top, left, bottom, right; };
  Region regions[2] = {{t + 1, r + 1, b + 1, r + 2}, {b + 1, l + 2, b + 1, r + 2}};
  if (!inside.isEmpty()) {
    regions[0] = {t, l, b, r};
    regions[1] = {b, l, b, r};
  }
  std::string images[2];
  // Both regions are read before either is written: they share cells, which would otherwise be
  // darkened twice.
  for (int i = 0; i < 2; ++i) {
    const Region& g = regions[i];
    images[i] = con.save(g.top, g.left, g.bottom, g.right);
    for (size_t k = 1; k < images[i].size(); k += 2)
      images[i][k] = static_cast<char>(shadowAttribute(static_cast<unsigned char>(images[i][k])));
  }
  con.begin();
  for (int i = 0; i < 2; ++i) con.restore(regions[i].top, regions[i].left, regions[i].bottom, regions[i].right, images[i]);
  con.end();
}

}  // namespace tavro
