#include "engine/job/job_settings.h"

#include "engine/tags/text_edit.h"
#include "runtime/text.h"
#include "platform/codepage/cp850.h"

namespace tavro::engine {

namespace {

constexpr auto npos = std::string_view::npos;

double number(std::string_view s) { return tavro::text::numericValue(s); }

std::string withoutBrackets(std::string_view text) { return removeAll(removeAll(text, "["), "]"); }

// The "[" nearest before the first occurrence of a key; none when either is missing.
std::size_t itemStart(std::string_view text, std::string_view key) {
  const auto at = text.find(key);
  if (at == npos || at == 0) return npos;
  return text.rfind('[', at - 1);
}

// The number of a fixed-width item such as "[2TINTA]": the window from its "[",
// without brackets, upper-cased, without its key word.
double windowNumber(std::string_view text, std::size_t start, std::size_t width, std::string_view word) {
  return number(removeAll(cp850::upper(withoutBrackets(text.substr(start, width))), word));
}

// The number before the next comma, consuming it; 0 and nothing consumed without one.
double takeBeforeComma(std::string& text) {
  const auto comma = text.find(',');
  if (comma == std::string::npos) return 0;
  const double n = number(std::string_view(text).substr(0, comma));
  text.erase(0, comma + 1);
  return n;
}

double singleDigitAfter(std::string_view text, std::size_t keyAt) {
  return number(text.substr(keyAt + 2, 1));
}

}  // namespace

JobSettings defaultSettings(std::string_view pitchSwitch, ConfigReader reader) {
  JobSettings s;
  s.pitch = std::string(pitchSwitch);
  s.paper = reader == ConfigReader::Print ? 0 : 9;
  return s;
}

void readPrintOptions(const Value& options, JobSettings& settings) {
  if (options.isEmpty()) return;
  if (options.isArray()) {
    const Array& items = *options.asArray();
    if (items.size() >= 2 && !items[1].isEmpty())
      settings.landscape = items[1].isLogical() ? items[1].asBool() : true;
    return;
  }
  if (!options.isText()) return;
  const std::string_view text = options.asText();
  if (text.find("PAISAGEM") != npos) settings.landscape = true;
  if (const auto ls = text.find("LS"); ls != npos) settings.lineSpacing = singleDigitAfter(text, ls);
  if (const auto sp = text.find("SP"); sp != npos) settings.quality = singleDigitAfter(text, sp);
}

bool holdsConfigMarker(std::string_view field) { return cp850::upper(field).find(kConfigMarker) != npos; }

void readConfigLine(std::string_view line, ConfigReader reader, JobSettings& settings) {
  const bool print = reader == ConfigReader::Print;
  if (!print && !holdsConfigMarker(line)) return;
  const std::string text = print ? std::string(line) : cp850::upper(line);

  if (text.find("[PAISAGEM]") != npos) settings.landscape = true;

  if (const auto at = itemStart(text, "CPI]"); at != npos) settings.pitch = withoutBrackets(text.substr(at, 7));

  settings.paper = print ? 0 : 9;
  const struct {
    std::string_view item;
    double code;
  } papers[] = {{"[CARTA]", 1}, {"[A4]", 9}, {"[OFICIO]", 5}, {"[A5]", 11}, {"[A3]", 8}};
  bool paperFound = false;
  for (const auto& p : papers) {
    if (!print && p.code == 9) continue;  // A4 is the spreadsheet's default anyway
    if (text.find(p.item) != npos) {
      settings.paper = p.code;
      paperFound = true;
      break;
    }
  }
  if (!paperFound) {
    if (const auto at = text.find("[PAG:"); at != npos) {
      if (const auto close = text.find(']', at); close != npos)
        settings.paper = number(removeAll(removeAll(text.substr(at, close - at + 1), "[PAG:"), "]"));
    }
  }

  settings.copies = 1;
  if (const auto at = itemStart(text, "COPIAS]"); at != npos) settings.copies = windowNumber(text, at, 10, "COPIAS");

  settings.top = settings.bottom = settings.left = settings.right = 0;
  if (const auto at = itemStart(text, "MARGEM]"); at != npos) {
    const auto end = text.find("MARGEM]") + 7;
    std::string margins = removeAll(cp850::upper(withoutBrackets(text.substr(at, end - at))), "MARGEM");
    settings.top = takeBeforeComma(margins);
    settings.bottom = takeBeforeComma(margins);
    settings.left = takeBeforeComma(margins);
    settings.right = number(margins);
  }

  if (settings.quality == 0) {
    settings.quality = 1;
    if (const auto at = itemStart(text, "TINTA]"); at != npos) {
      const double q = windowNumber(text, at, 9, "TINTA");
      settings.quality = q > 4 ? 4 : q < 1 ? 1 : q;
    }
  }
  // The Windows print quality code, -1 draft to -4 high.
  if (print) settings.quality = -settings.quality;
}

double normalisePitch(std::string_view pitch) {
  const double n = number(removeAll(cp850::upper(removeAll(pitch, "/")), "CPI"));
  return n == 0 ? 10 : n;
}

}  // namespace tavro::engine
