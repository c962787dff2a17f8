/*
 * Cleans a text report in two steps that share the string `cleaned`. The first imports the report
 * into a scratch table, passes its lines through cleanLine() and gathers the results; the second
 * writes them over the report. Each step runs under its own file retry, and the second starts only
 * when the first has succeeded.
 */
#include "dialog/plain_text_clean.h"

#include "engine/job/scratch_table.h"
#include "frontend/file_failure.h"
#include "frontend/tag_strip.h"
#include "platform/fs/file.h"
#include "platform/fs/files.h"
#include "runtime/text.h"

namespace tavro::dialog {
namespace {

// Every occurrence, scanned once from the left.
void removeAll(std::string& line, std::string_view what) {
  // An empty text is found at every position without moving `from` on, so the loop below would not
  // end.
  if (what.empty()) return;
  std::string out;
  std::size_t from = 0;
  // What a removal brings together is not looked at again here: "[[B]B]" without "[B]" leaves
  // "[B]".
  for (std::size_t at = line.find(what); at != std::string::npos; at = line.find(what, from)) {
    out.append(line, from, at - from);
    from = at + what.size();
  }
  // A match moves `from` past at least one character, so 0 means there was none and the line stays
  // as it is.
  if (from == 0) return;
  out.append(line, from);
  line = std::move(out);
}

}  // namespace

const std::vector<std::string>& stripList() {
  // The order counts: "\x1B\x0F" stands before "\x0F", which would otherwise leave the "\x1B"
  // behind. Literals such as "\x1E" "0" are split because the digit would else be read as part of
  // the hex escape.
  static const std::vector<std::string> list{
      // control words and pitch tags
      "\\page ", "\\5cpi ", "[5CPI]", "\\6cpi ", "[6CPI]", "\\10cpi ", "[10CPI]", "\\12cpi ", "[12CPI]",
      "\\17cpi ", "[17CPI]", "\\20cpi ", "[20CPI]",
      // printer escape sequences (some stand twice, each in its place)
      "\x12", "\x1B\x0F", "\x0F\x1BM", "\x0F", "\x1BP", "\x1BP", "\x1E" "0", "\x12\x1BP", "\x1B\x12", "\x1B@",
      "\x1BP\x0F", "\x1BP\x0F", "\x0F\x1BP", "\x1BM\x0F", "\x1E" "5", "\x1B~37", "\x1B\x0F", "\x1B:\x0F",
      "\x0F\x1BM", "\x1E" "5", "\x1B(s10H", "\x1B(s12H", "\x1B(s16H", "\x1B(s20H", "\x1B\x0F\x1BM", "\x1B(s8H",
      "\x1B(s16.67H", "\x1B(s23H",
      "\\par ",
      "[LS4]", "[LS5]", "[LS6]", "[LS7]", "[LS8]", "[LS9]",
      "[FS]", "[\\FS]",
      "[*LS", "[*CB", "[*BMP", "[*FON", "[*CPI",
      "[COLOR:B]", "[COLOR:G]", "[COLOR:BG]", "[COLOR:R]", "[COLOR:RB]", "[COLOR:GR]", "[COLOR:GR+]",
      "[COLOR:W]", "[COLOR:N]",
      "[L]", "[R]", "[C]",
      "[COURIER]", "[TIMES]", "[LUCIDA]", "[VERDANA]", "[ARIAL]",
      "[B]", "[\\B]", "[I]", "[\\I]", "[U]", "[\\U]", "[BI]", "[\\BI]", "[BU]", "[\\BU]", "[IU]", "[\\IU]",
      "[BIU]", "[\\BIU]",
      "[SOB]", "[\\SOB]", "[SUB]", "[\\SUB]",
      "[DUPLEXOFF]", "[DUPLEXV]", "[DUPLEXH]"};
  return list;
}

std::optional<std::string> cleanLine(std::string_view raw) {
  static const std::vector<std::string> upperList = [] {
    std::vector<std::string> u;
    for (const std::string& entry : stripList()) u.push_back(text::upper(entry));
    return u;
  }();
  std::string line = text::trimEnd(raw);
  // Removing upper-case entries from an upper-case line keeps it upper case, so one
  // conversion serves the whole pass.
  bool upper = false;
  for (const std::string& entry : upperList) {
    // Asked again before each entry, as a removal can form the mark: "[[B]*" becomes "[*" and the
    // line is dropped.
    if (line.find("[*") != std::string::npos) return std::nullopt;
    if (!upper) line = text::upper(line), upper = true;
    removeAll(line, entry);
  }
  // The second pass takes what came together in the first: the "[B]" left of "[[B]B]" goes here.
  for (const std::string& entry : stripList()) removeAll(line, entry);
  // A removal can bare new blanks at the end: "TOTAL [B]" becomes "TOTAL " and then "TOTAL".
  return text::trimEnd(line);
}

bool cleanPlainText(const std::string& report) {
  engine::ScratchTable scratch("TXT", engine::stripTableFields());
  std::string cleaned;
  bool first = true;
  // May run more than once under the retry, so it empties `cleaned` and sets `first` again before
  // it reads.
  auto import = [&]() -> Status {
    if (!fs::isFile(report))
      return Error::system(fs::exists(report) ? EISDIR : ENOENT, "n\xC6o foi poss\xA1vel abrir", report);
    if (Status s = scratch.create(""); !s) return s;
    dbf::Table& t = *scratch.table();
    if (Status s = scratch.fill(report); !s) return s;
    cleaned.clear();
    first = true;
    for (Status s = t.goTop(); !t.eof(); s = t.skip()) {
      if (!s) return s;
      // The two fields are joined before the cleaning, so a tag cut between them is still found.
      std::optional<std::string> line = cleanLine(t.field(0) + t.field(1));
      if (!line) continue;
      // A dropped line leaves no line end, but a line cleaned down to nothing keeps its own.
      // Testing cleaned.empty() in place of `first` would lose such a line at the top of the
      // report.
      if (!first) cleaned += "\r\n";
      first = false;
      cleaned += *line;
    }
    return {};
  };
  const bool read = frontend::withFileRetry(frontend::kReadError, report, import);
  // Comes before the return, so the scratch table goes after a failed import too.
  scratch.drop();
  if (!read) return false;
  return frontend::withFileRetry(frontend::kWriteError, report, [&] {
    return frontend::replaceFile(report, [&](fs::File& tmp) { return tmp.write(cleaned); });
  });
}

}  // namespace tavro::dialog
