#include "engine/preparation/quoted_line_reader.h"

namespace tavro::engine {

bool QuotedLineReader::next(std::string& line) {
  line.clear();
  std::streambuf* buf = in_.rdbuf();
  if (!buf) return false;
  using Traits = std::char_traits<char>;
  // A line end right after a line cut at the limit belongs to the cut line, not to an
  // empty line of its own.
  bool skipLineEnd = cut_;
  cut_ = false;
  bool any = false;
  for (;;) {
    const auto c = buf->sbumpc();
    if (Traits::eq_int_type(c, Traits::eof())) return any;
    const char ch = Traits::to_char_type(c);
    if (!quoted_ && (ch == '\r' || ch == '\n')) {
      const char pair = ch == '\r' ? '\n' : '\r';
      if (Traits::eq_int_type(buf->sgetc(), Traits::to_int_type(pair))) {
        buf->sbumpc();
        if (skipLineEnd && !any) {
          skipLineEnd = false;
          continue;
        }
        return true;
      }
    }
    skipLineEnd = false;
    any = true;
    if (ch == '"') quoted_ = !quoted_;
    line += ch;
    if (line.size() == kMaxLine) {
      cut_ = true;
      return true;
    }
  }
}

}  // namespace tavro::engine
