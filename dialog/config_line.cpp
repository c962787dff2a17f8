/*
 * Turns print settings into the bracketed text line that ends a printed report, leaving out empty
 * items and writing the copies in all cases.
 */
#include "dialog/config_line.h"

#include "runtime/text.h"

namespace tavro::dialog {

std::string itemText(const Value& v) {
  if (v.isNumber()) return text::numberText(v.asNumber());
  return v.isText() ? v.asText() : std::string();
}

std::string configurationLine(const Value& landscape, const Value& pitch, const Value& margins,
                              const Value& quality, const Value& paper, double copies) {
  std::string line = "TAVRO.CFG";
  if (landscape.asBool()) line += "[PAISAGEM]";
  if (!pitch.isEmpty()) line += "[" + itemText(pitch) + "CPI]";
  if (!margins.isEmpty()) {
    std::string joined;
    if (margins.isArray()) {
      // A reference into the array the Value shares with its caller, so the zero stored below is
      // seen outside although the parameter is const.
      Array& items = *margins.asArray();
      // Fewer than four elements are the caller's fault; what is there is written.
      for (std::size_t i = 0; i < 4 && i < items.size(); ++i) {
        if (items[i].isEmpty()) items[i] = Value(0);
        // Commas go before each element except the first: {NIL,5,10,10} gives "0,5,10,10".
        joined += (i ? "," : "") + itemText(items[i]);
      }
    } else {
      joined = itemText(margins);
    }
    line += "[" + joined + "MARGEM]";
  }
  if (!quality.isEmpty()) line += "[" + itemText(quality) + "TINTA]";
  if (!paper.isEmpty()) line += "[" + itemText(paper) + "]";
  line += "[" + text::numberText(copies) + "COPIAS]";
  return line;
}

}  // namespace tavro::dialog
