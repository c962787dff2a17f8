/*
 * Copies a report line by line in two passes. The first marks the CRs left inside a line, and the
 * second replaces a line's first mark with the blanks that still count after the text before it.
 * The stream functions do the work, while the path functions add opening, closing and the final
 * error check. Both loops rely on the reader leaving the unterminated rest in the string once next
 * returns false.
 */
#include "engine/report_preparation.h"

#include <algorithm>
#include <fstream>

#include "engine/line_readers.h"

namespace tavro::engine {

namespace {

bool isBlankChar(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Takes a copy, because readReportLines still needs the unmarked last line for configText.
void writeMarked(std::ostream& out, std::string line) {
  std::replace(line.begin(), line.end(), '\r', kBareCrMark);
  out << line << "\r\n";
}

bool isRegularFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

ReadResult readReportLines(std::istream& report, std::ostream& out) {
  ReadResult result;
  CrLfLineReader reader(report);
  std::string line;
  while (reader.next(line)) writeMarked(out, line);
  if (std::any_of(line.begin(), line.end(), [](char c) { return !isBlankChar(c); })) writeMarked(out, line);
  result.configText = std::move(line);
  out.flush();
  result.written = out.good();
  return result;
}

ReadResult readReportFile(const std::filesystem::path& report, const std::filesystem::path& out) {
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  if (!file) return ReadResult{false, {}};
  std::ifstream in;
  // For a missing path or a folder the stream stays unopened, so the pass finds no lines and the
  // output ends up empty.
  if (isRegularFile(report)) in.open(report, std::ios::binary);
  ReadResult result = readReportLines(in, file);
  file.close();
  // Closing flushes what is still buffered, so a full disk may show only now.
  result.written = result.written && !file.fail();
  return result;
}

std::string mergeLine(std::string_view line, const TagTable& tags) {
  const auto mark = line.find(kBareCrMark);
  const auto open = line.find('[');
  if (mark == std::string_view::npos || open == std::string_view::npos) return std::string(line);
  const auto close = line.find(']', open);
  if (close == std::string_view::npos || close + 1 == line.size()) return std::string(line);
  if (!tags.lookup(line.substr(open, close - open + 1))) return std::string(line);

  // The width on paper of the text before the mark, with the one tag taking no room.
  const long width = static_cast<long>(mark) - static_cast<long>(close - open + 1);
  std::size_t rest = mark + 1;
  while (rest < line.size() && isBlankChar(line[rest])) ++rest;
  const long blanks = static_cast<long>(rest - mark - 1);
  std::string merged(line.substr(0, mark));
  // In "[B]ab", mark, five blanks, "X", the mark is at 5 and the bracket takes 3, so width is 2
  // and three blanks are added. A bracket after the mark can make width negative, hence the signed
  // type.
  if (blanks > width) merged.append(static_cast<std::size_t>(blanks - width), ' ');
  merged.append(line.substr(rest));
  return merged;
}

bool mergeLines(std::istream& in, std::ostream& out, const TagTable& tags) {
  CrLfLineReader reader(in);
  std::string line;
  while (reader.next(line)) out << mergeLine(line, tags) << "\r\n";
  if (!line.empty()) out << mergeLine(line, tags) << "\r\n";
  out.flush();
  return out.good();
}

bool mergeFile(const std::filesystem::path& in, const std::filesystem::path& out, const TagTable& tags) {
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  std::ifstream source;
  if (isRegularFile(in)) source.open(in, std::ios::binary);
  const bool ok = mergeLines(source, file, tags);
  file.close();
  return ok && !file.fail();
}

}  // namespace tavro::engine
