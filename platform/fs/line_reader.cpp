/*
 * Splits a file into CR LF lines through one growing buffer: next() searches it from pos_, and
 * when no line end is found it drops the consumed bytes and has fill() append a chunk. Once
 * finished_ is set, next() stays false until another open().
 */
#include "platform/fs/line_reader.h"

namespace tavro::fs {
namespace {
constexpr std::size_t kChunk = 64 * 1024;
}

Status LineReader::open(std::string_view path) {
  buffer_.clear();
  rest_.clear();
  pos_ = 0;
  atEnd_ = false;
  finished_ = false;
  status_ = file_.openRead(path);
  if (!status_) finished_ = true;
  return status_;
}

bool LineReader::fill() {
  std::size_t old = buffer_.size();
  buffer_.resize(old + kChunk);
  Outcome<std::size_t> got = file_.read(buffer_.data() + old, kChunk);
  buffer_.resize(old + got.valueOr(0));
  if (!got.ok()) status_ = got.error();
  if (!got.ok() || got.value() == 0) {
    atEnd_ = true;
    (void)file_.close();
  }
  // A read of zero bytes still returns true, so that next() searches once more and then moves the
  // tail into rest_.
  return got.ok();
}

bool LineReader::next(std::string& line) {
  if (finished_) return false;
  std::size_t from = pos_;
  for (;;) {
    std::size_t end = buffer_.find("\r\n", from);
    if (end != std::string::npos) {
      line.assign(buffer_, pos_, end - pos_);
      pos_ = end + 2;
      return true;
    }
    // A CR at the very end may pair with an LF still to come.
    from = buffer_.size() > pos_ ? buffer_.size() - 1 : pos_;
    if (atEnd_) {
      rest_.assign(buffer_, pos_);
      buffer_.clear();
      pos_ = 0;
      finished_ = true;
      return false;
    }
    buffer_.erase(0, pos_);
    // The search position follows the shift: with pos_ 10 and from 14, erasing 10 bytes leaves
    // from at 4.
    from -= pos_;
    pos_ = 0;
    if (!fill()) {
      rest_.clear();
      finished_ = true;
      return false;
    }
  }
}

}  // namespace tavro::fs
