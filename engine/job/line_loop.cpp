#include "engine/job/line_loop.h"

#include <algorithm>

#include "engine/preparation/report_preparation.h"
#include "engine/tags/function_call.h"
#include "runtime/text.h"

namespace tavro::engine {
namespace {

constexpr char kFormFeed = '\x0C';
constexpr std::string_view kSkipMarker = "[*]";

// The text without its bare-CR marks: the text itself when it holds none, else a copy
// in `scratch`.
std::string_view withoutMarks(std::string_view text, std::string& scratch) {
  if (text.find(kBareCrMark) == std::string_view::npos) return text;
  scratch.assign(text);
  scratch.erase(std::remove(scratch.begin(), scratch.end(), kBareCrMark), scratch.end());
  return scratch;
}

class Loop {
 public:
  Loop(const TagTable& tags, JobDevice& device) : tags_(tags), device_(device) {}

  // One pass over a record's line and continuation half; true when the same record is
  // to be processed again (after a page end, with its continuation as the line).
  bool pass(std::string& line, std::string& cont) {
    if (text::isBlank(line) && text::isBlank(cont)) {
      device_.advance();
      return false;
    }
    if (text::beginsWith(line, kSkipMarker)) {
      line.clear();
    } else if (!text::beginsWith(leftover_, kSkipMarker)) {
      device_.advance();
    }
    if (text::beginsWith(cont, kSkipMarker)) cont.clear();

    bool held = false;
    const std::size_t ff = line.find(kFormFeed);
    if (ff == std::string::npos && !text::isBlank(cont)) {
      if (device_.pageFull()) {
        // The row that ends the page: the continuation half begins the next page.
        held = true;
      } else {
        // A line longer than the first field goes on with its continuation half on the
        // same row; a form feed in that half ends a page only when it begins one.
        line += cont;
        cont.clear();
      }
    }
    if (ff != std::string::npos) {
      pageEnd_ = true;
      std::string rest = line.substr(ff + 1) + text::trimEnd(cont);
      rest.erase(std::remove(rest.begin(), rest.end(), '\r'), rest.end());
      line.resize(ff);
      if (!text::isBlank(rest)) cont = rest.substr(0, kContinuationWidth);
    }

    print(line);
    if (device_.pageFull()) pageEnd_ = true;
    if (held && !pageEnd_) {
      // A line-height tag made room after all: the half goes on on the same row.
      print(cont);
      cont.clear();
      if (device_.pageFull()) pageEnd_ = true;
    }

    if (!pageEnd_) return false;
    pageEnd_ = false;
    device_.pageEnd();
    line.clear();
    if (text::isBlank(cont)) return false;
    line = std::move(cont);
    cont.clear();
    return true;
  }

 private:
  void print(std::string& line) {
    tagLoop(line);
    leftover_ = line;
    if (!text::beginsWith(line, kSkipMarker) && !text::isBlank(line)) {
      device_.tail(withoutMarks(text::withoutTrailingBlanks(line), scratch_));
    }
  }

  void tagLoop(std::string& line) {
    std::size_t open;
    while ((open = line.find('[')) != std::string::npos) {
      std::size_t close = line.find(']', open);
      std::size_t end = close == std::string::npos ? line.size() : close + 1;
      std::string bracket = line.substr(open, end - open);
      const std::string_view before = withoutMarks(std::string_view(line).substr(0, open), scratch_);
      auto row = tags_.lookup(bracket);
      const bool function = holdsFunctionTag(bracket);
      const bool recognised = row || function;
      device_.segment(before);
      if (recognised) {
        if (device_.autoCloses()) autoClose(bracket);
        if (function) device_.functionTag(bracket);
        else device_.tableTag(*row);
      }
      line.erase(0, end);
      previous_ = std::move(bracket);
      if (!recognised) return;
    }
  }

  void autoClose(const std::string& current) {
    if (!isAutoCloseStyle(previous_) || !isAutoCloseStyle(current)) return;
    const std::string closing = previous_.substr(0, 1) + "\\" + previous_.substr(1);
    if (auto row = tags_.lookup(closing)) device_.tableTag(*row);
  }

  const TagTable& tags_;
  JobDevice& device_;
  std::string previous_;
  std::string leftover_;
  std::string scratch_;
  bool pageEnd_ = false;
};

}  // namespace

bool isAutoCloseStyle(std::string_view bracket) {
  static constexpr std::string_view kStyles = "[B].[I].[U].[BI].[BU].[IU].[BIU]";
  return !bracket.empty() && kStyles.find(bracket) != std::string_view::npos;
}

void runLineLoop(LineSource& source, const TagTable& tags, JobDevice& device) {
  Loop loop(tags, device);
  std::string line, cont;
  long record = 0;
  while (source.next(line, cont)) {
    ++record;
    do {
      if (source.progress) source.progress(record);
    } while (loop.pass(line, cont));
  }
}

}  // namespace tavro::engine
