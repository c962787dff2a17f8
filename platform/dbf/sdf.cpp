// Fixed-width text import and export of a table (the SDF format).
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/dbf/header.h"
#include "platform/dbf/io.h"
#include "platform/dbf/table.h"
#include "platform/fs/file.h"

namespace tavro::dbf {
namespace {
constexpr std::size_t kChunk = 64 * 1024;
constexpr std::size_t kBatch = 1 << 20;  // bytes of records gathered before a write
// The bytes that end a line or vanish; every other byte fills the record.
constexpr auto kSpecial = [] {
  std::array<bool, 256> special{};
  special['\r'] = special['\n'] = special[0x1A] = true;
  return special;
}();
}  // namespace

// Tests the table before opening the source, so a read-only table is reported even if the file is
// missing.
Status Table::appendFrom(std::string_view path) {
  if (Status s = writable(); !s) return s;
  fs::File source;
  if (Status s = source.openRead(path); !s) return s;
  return appendFrom(source);
}

Status Table::appendFrom(fs::File& source) {
  if (Status s = writable(); !s) return s;
  if (Status s = store(); !s) return s;
  if (Status s = settleBlock(); !s) return s;

  const std::size_t width = recordLength_ - 1u;
  const std::string blank(recordLength_, ' ');
  std::string batch, record = blank;
  std::size_t filled = 0;   // bytes of the line so far (cut ones included)
  bool content = false;     // the current line has bytes of its own
  char pairWith = 0;        // after CR an LF (after LF a CR) completes the same line end
  std::uint32_t added = 0;
  Status status;

  auto writeBatch = [&]() {
    if (batch.empty() || !status) return;
    status = writeAt(fd_, recordOffset(count_ + 1), batch, path_);
    if (status) {
      count_ += added;
      headerDirty_ = true;
    }
    batch.clear();
    added = 0;
  };
  auto endRecord = [&]() {
    if (count_ + static_cast<std::uint64_t>(added) >= UINT32_MAX) {
      status = invalidHere("a tabela est\xA0 cheia");
      return;
    }
    batch += record;
    ++added;
    record = blank;
    filled = 0;
    content = false;
    if (batch.size() >= kBatch) writeBatch();
  };

  std::vector<char> buffer(kChunk);
  while (status) {
    Outcome<std::size_t> got = source.read(buffer.data(), buffer.size());
    if (!got) {
      status = got.error();
      break;
    }
    if (got.value() == 0) break;
    const std::size_t n = got.value();
    for (std::size_t i = 0; i < n && status;) {
      char c = buffer[i];
      if (!kSpecial[static_cast<unsigned char>(c)] && pairWith == 0) {
        // A run of plain bytes goes into the record at once, the part past its width cut.
        std::size_t end = i + 1;
        while (end < n && !kSpecial[static_cast<unsigned char>(buffer[end])]) ++end;
        const std::size_t run = end - i;
        if (filled < width) {
          const std::size_t take = std::min(run, width - filled);
          record.replace(1 + filled, take, buffer.data() + i, take);
        }
        filled += run;
        content = true;
        i = end;
        continue;
      }
      ++i;
      if (c == 0x1A) continue;  // end-of-file marks vanish wherever they stand
      if (pairWith != 0) {
        bool pairs = c == pairWith;
        pairWith = 0;
        if (pairs) continue;
      }
      if (c == '\r' || c == '\n') {
        endRecord();
        pairWith = c == '\r' ? '\n' : '\r';
        continue;
      }
      if (filled < width) record[1 + filled] = c;
      ++filled;
      content = true;
    }
  }
  if (status && content) endRecord();
  writeBatch();
  Status flushed = flush();
  if (status && !flushed) status = flushed;
  Status moved = goBottom();
  return status ? moved : status;
}

Status Table::copyTo(std::string_view path) {
  if (fd_ < 0) return Error::invalid("nenhuma tabela aberta");
  fs::File target;
  if (Status s = target.create(path); !s) return s;
  if (Status s = copyTo(target); !s) return s;
  return target.close();
}

Status Table::copyTo(fs::File& target) {
  if (fd_ < 0) return Error::invalid("nenhuma tabela aberta");
  if (Status s = store(); !s) return s;
  if (Status s = writeBlock(); !s) return s;

  const std::uint32_t perBlock = std::max<std::uint32_t>(1, kBatch / recordLength_);
  std::string block, out;
  for (std::uint32_t first = 1; first <= count_; first += perBlock) {
    std::uint32_t n = std::min(perBlock, count_ - first + 1);
    block.resize(static_cast<std::size_t>(n) * recordLength_);
    if (Status s = readAt(fd_, recordOffset(first), block.data(), block.size(), path_); !s)
      return s;
    out.clear();
    for (std::uint32_t i = 0; i < n; ++i) {
      out.append(block, static_cast<std::size_t>(i) * recordLength_ + 1, recordLength_ - 1u);
      out += "\r\n";
    }
    if (Status s = target.write(out); !s) return s;
  }
  return target.write(std::string(1, kEndOfFile));
}

}  // namespace tavro::dbf
