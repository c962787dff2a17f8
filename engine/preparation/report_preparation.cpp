#include "engine/preparation/report_preparation.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cerrno>
#include <limits>
#include <optional>
#include <vector>

#include "platform/fs/file_stream.h"

namespace tavro::engine {

namespace {

using Traits = std::char_traits<char>;

// Lines are handled in pieces of at most this size; a longer line streams through.
constexpr std::size_t kPiece = 64 * 1024;

bool isBlankChar(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void writeMarked(std::ostream& out, std::string_view piece) {
  for (std::size_t at = 0; at < piece.size();) {
    const std::size_t cr = std::min(piece.find('\r', at), piece.size());
    out.write(piece.data() + at, static_cast<std::streamsize>(cr - at));
    if (cr < piece.size()) out.put(kBareCrMark);
    at = cr + 1;
  }
}

void writeBlanks(std::ostream& out, long count) {
  static const std::string chunk(kPiece, ' ');
  while (count > 0) {
    const std::size_t n = std::min<std::size_t>(chunk.size(), static_cast<std::size_t>(count));
    out.write(chunk.data(), static_cast<std::streamsize>(n));
    count -= static_cast<long>(n);
  }
}

// True at a CR LF, which is then consumed; a lone CR is left to the caller.
bool takeLineEnd(std::streambuf& in, char ch) {
  if (ch != '\r' || !Traits::eq_int_type(in.sgetc(), Traits::to_int_type('\n'))) return false;
  in.sbumpc();
  return true;
}

struct MergePlan {
  std::size_t mark;  // the first mark
  std::size_t rest;  // the first character after the blanks that follow it (in the text seen)
  long width;        // the width on paper of the text before the mark
};

// What the merge does with a whole line.
std::optional<MergePlan> planMerge(std::string_view line, const TagTable& tags) {
  const auto mark = line.find(kBareCrMark);
  const auto open = line.find('[');
  if (mark == std::string_view::npos || open == std::string_view::npos) return std::nullopt;
  const auto close = line.find(']', open);
  if (close == std::string_view::npos || close + 1 == line.size()) return std::nullopt;
  if (!tags.lookup(line.substr(open, close - open + 1))) return std::nullopt;
  // The one tag takes no room on paper.
  const long width = static_cast<long>(mark) - static_cast<long>(close - open + 1);
  std::size_t rest = mark + 1;
  while (rest < line.size() && isBlankChar(line[rest])) ++rest;
  return MergePlan{mark, rest, width};
}

// Where the parts of a line lie that decide its merge, as counted from its start.
struct LineScan {
  std::uint64_t length = 0;  // bytes before its CR LF (or the end of the input)
  bool ended = false;        // a CR LF ended it
  std::uint64_t mark = kNone, open = kNone, close = kNone;
  std::uint64_t rest = kNone;  // after the blanks that follow the first mark
  std::string bracket;         // the first bracket, when short enough to be a tag
  static constexpr std::uint64_t kNone = ~std::uint64_t{0};
};

// A bracket longer than this names no tag.
constexpr std::size_t kLongestBracket = 256;

LineScan scanLine(std::streambuf& in) {
  LineScan scan;
  for (;; ++scan.length) {
    const auto c = in.sbumpc();
    if (Traits::eq_int_type(c, Traits::eof())) break;
    const char ch = Traits::to_char_type(c);
    if (takeLineEnd(in, ch)) {
      scan.ended = true;
      break;
    }
    const std::uint64_t at = scan.length;
    if (scan.mark != LineScan::kNone && scan.rest == LineScan::kNone && !isBlankChar(ch)) scan.rest = at;
    if (ch == kBareCrMark && scan.mark == LineScan::kNone) scan.mark = at;
    if (scan.open == LineScan::kNone && ch == '[') scan.open = at;
    if (scan.open != LineScan::kNone && scan.close == LineScan::kNone) {
      if (scan.bracket.size() <= kLongestBracket) scan.bracket += ch;
      if (ch == ']') scan.close = at;
    }
  }
  if (scan.mark != LineScan::kNone && scan.rest == LineScan::kNone) scan.rest = scan.length;
  return scan;
}

// Copies the scanned line (its CR LF too) as mergeLine would give it.
void copyMerged(std::streambuf& in, std::ostream& out, const LineScan& scan, const TagTable& tags) {
  const bool merge = scan.mark != LineScan::kNone && scan.open != LineScan::kNone &&
                     scan.close != LineScan::kNone && scan.close + 1 != scan.length &&
                     scan.bracket.size() <= kLongestBracket && tags.lookup(scan.bracket);
  long pad = 0;
  if (merge) {
    const auto clampLong = [](std::uint64_t v) {
      return static_cast<long>(std::min<std::uint64_t>(v, std::numeric_limits<long>::max()));
    };
    const long width = clampLong(scan.mark) - clampLong(scan.close - scan.open + 1);
    pad = clampLong(scan.rest - scan.mark - 1) - width;
  }
  std::string piece;
  auto drain = [&] {
    out << piece;
    piece.clear();
  };
  for (std::uint64_t at = 0; at < scan.length; ++at) {
    const char ch = Traits::to_char_type(in.sbumpc());
    if (merge && at == scan.rest) {
      drain();
      writeBlanks(out, pad);
    }
    if (merge && at >= scan.mark && at < scan.rest) continue;
    piece += ch;
    if (piece.size() >= kPiece) drain();
  }
  drain();
  if (merge && scan.rest == scan.length) writeBlanks(out, pad);
  if (scan.ended) {
    in.sbumpc();
    in.sbumpc();
  }
  out << "\r\n";
}

}  // namespace

std::string readReportLines(std::istream& report, std::ostream& out) {
  std::string configText;
  std::streambuf* in = report.rdbuf();
  std::string piece;       // the part of the current line not yet written
  std::string head;        // the current line's first piece, once it had to go out
  bool lineOut = false;    // part of the current line is already written
  bool lineEnded = true;   // the report so far ends with CR LF
  bool cr = false;         // the last byte read was a CR
  auto add = [&](const char* from, std::size_t n) {
    lineEnded = lineEnded && n == 0;
    while (n > 0) {
      const std::size_t take = std::min(n, kPiece - piece.size());
      piece.append(from, take);
      from += take;
      n -= take;
      if (piece.size() == kPiece) {
        // Too long to be the blank tail of a report: it goes out as a line either way.
        if (!lineOut) head = piece;
        writeMarked(out, piece);
        piece.clear();
        lineOut = true;
      }
    }
  };
  std::vector<char> buffer(kPiece);
  while (in && out) {
    const std::streamsize got = in->sgetn(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    if (got <= 0) break;
    const char* at = buffer.data();
    const char* const end = at + got;
    while (at < end) {
      if (cr) {
        cr = false;
        if (*at == '\n') {
          ++at;
          writeMarked(out, piece);
          out << "\r\n";
          piece.clear();
          head.clear();
          lineOut = false;
          lineEnded = true;
          continue;
        }
        add("\r", 1);  // a bare CR: marked when written
      }
      const void* found = std::memchr(at, '\r', static_cast<std::size_t>(end - at));
      const char* stop = found ? static_cast<const char*>(found) : end;
      add(at, static_cast<std::size_t>(stop - at));
      at = stop;
      if (found) {
        cr = true;
        lineEnded = false;
        ++at;
      }
    }
  }
  if (cr) add("\r", 1);
  const std::string& start = lineOut ? head : piece;
  if (!lineEnded && (lineOut || std::any_of(piece.begin(), piece.end(), [](char c) { return !isBlankChar(c); }))) {
    writeMarked(out, piece);
    out << "\r\n";
  }
  if (!lineEnded) configText = start.substr(0, kConfigTextLimit);
  out.flush();
  return configText;
}

Outcome<std::string> readReportFile(std::string_view report, fs::File& out) {
  fs::File in;
  if (Status opened = in.openRead(report); !opened) return opened.error();
  return readReportFile(in, out);
}

Outcome<std::string> readReportFile(fs::File& in, fs::File& out) {
  struct stat st {};
  if (::fstat(in.fd(), &st) != 0) return Error::system(errno, "n\xC6o foi poss\xA1vel abrir", in.path());
  if (!S_ISREG(st.st_mode)) return Error::system(EISDIR, "n\xC6o foi poss\xA1vel abrir", in.path());
  fs::FileReadBuf source(in);
  std::istream reading(&source);
  fs::FileWriteBuf target(out);
  std::ostream writing(&target);
  std::string configText = readReportLines(reading, writing);
  if (!source.status()) return source.status().error();
  if (!target.status()) return target.status().error();
  return configText;
}

std::string mergeLine(std::string_view line, const TagTable& tags) {
  const auto plan = planMerge(line, tags);
  if (!plan) return std::string(line);
  const long blanks = static_cast<long>(plan->rest - plan->mark - 1);
  std::string merged(line.substr(0, plan->mark));
  if (blanks > plan->width) merged.append(static_cast<std::size_t>(blanks - plan->width), ' ');
  merged.append(line.substr(plan->rest));
  return merged;
}

bool mergeLines(std::istream& input, std::ostream& out, const TagTable& tags) {
  std::streambuf* in = input.rdbuf();
  std::string head;
  bool atEnd = !in;
  while (!atEnd) {
    head.clear();
    bool ended = false;
    while (head.size() < kPiece) {
      const auto c = in->sbumpc();
      if (Traits::eq_int_type(c, Traits::eof())) {
        atEnd = true;
        break;
      }
      const char ch = Traits::to_char_type(c);
      if (takeLineEnd(*in, ch)) {
        ended = true;
        break;
      }
      head += ch;
    }
    if (!ended && !atEnd && Traits::eq_int_type(in->sgetc(), Traits::to_int_type('\r'))) {
      in->sbumpc();
      ended = takeLineEnd(*in, '\r');
      if (!ended) head += '\r';
    }
    if (ended || atEnd) {
      if (ended || !head.empty()) out << mergeLine(head, tags) << "\r\n";
      continue;
    }
    // A long line: the merge depends on where its first mark and first bracket lie,
    // which may be anywhere in it. It is scanned once for them, then copied.
    const std::streampos lineStart = in->pubseekoff(0, std::ios_base::cur, std::ios_base::in) -
                                     static_cast<std::streamoff>(head.size());
    if (lineStart < 0 || in->pubseekpos(lineStart, std::ios_base::in) != lineStart) return false;
    const LineScan scan = scanLine(*in);
    if (in->pubseekpos(lineStart, std::ios_base::in) != lineStart) return false;
    copyMerged(*in, out, scan, tags);
    atEnd = !scan.ended;
    if (!out) break;
  }
  out.flush();
  return out.good();
}

Status mergeFile(fs::File& in, fs::File& out, const TagTable& tags) {
  if (Status s = in.rewind(); !s) return s;
  fs::FileReadBuf source(in);
  std::istream reading(&source);
  fs::FileWriteBuf target(out);
  std::ostream writing(&target);
  const bool written = mergeLines(reading, writing, tags);
  if (!source.status()) return source.status();
  if (!target.status()) return target.status();
  if (!written) return Error::system(EIO, "n\xC6o foi poss\xA1vel gravar", out.path());
  return {};
}

}  // namespace tavro::engine
