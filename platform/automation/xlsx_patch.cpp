/*
 * Copies a ZIP workbook entry by entry, rewriting the XML of sheets that have a patch and passing
 * the stored bytes of other entries through as they are. patchWorkbook finds the central directory
 * from the end of the input, then for each entry either copies the data or calls copyPatched,
 * which inflates it, runs it through SheetXmlPatch and deflates it again. CRC, sizes and offsets
 * are gathered on the way and go into fresh headers and a fresh directory at the end. Failures
 * leave by throwing, so a partly written output is left for the caller to remove.
 */
#include "platform/automation/xlsx_patch.h"

#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>

#include <cerrno>
#include <cstdint>
#include <limits>

#include "platform/automation/refusal.h"
#include "platform/fs/retried_io.h"

namespace tavro::automation {
namespace {

constexpr std::size_t kChunk = 1 << 18;
// The writer gives every formula the result 0; the data ends with one of these.
constexpr std::string_view kStaleResult = "</f><v>0</v>";
// The second form is that of a sheet without cells. Both are 12 bytes long, as is the stale
// result.
constexpr std::string_view kDataEnds[] = {"</sheetData>", "<sheetData/>"};
constexpr std::size_t kKeep = 16;  // longer than any pattern above
// Where the merged areas go: before the first of these that follow the cell data.
constexpr std::string_view kAfterMerges[] = {"<phoneticPr", "<conditionalFormatting", "<dataValidations",
                                             "<hyperlinks", "<printOptions", "<pageMargins"};

// Reads a little-endian number of up to four bytes, starting from the highest byte: 50 4B 03 04
// gives 0x04034b50. A field that runs past the buffer is a refusal, so a header cut short never
// yields a number.
std::uint32_t get(const std::string& b, std::size_t at, int bytes) {
  if (at + bytes > b.size()) refuseSave("arquivo ZIP truncado");
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

// The inverse of get: lowest byte first, appended at the end, so the order of the put calls is the
// layout of the record.
void put(std::string& b, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}

void addMerges(std::string& tail, const std::vector<Area>& merges) {
  if (merges.empty()) return;
  // npos is the largest value, so a mark that is absent never wins the minimum and the earliest
  // mark present does. The sheet format fixes the order of these elements, and merged areas must
  // come before all of them.
  std::size_t at = std::string::npos;
  for (std::string_view mark : kAfterMerges) at = std::min(at, tail.find(mark));
  if (at == std::string::npos) refuseSave("planilha sem margens");
  std::string xml = "<mergeCells count=\"" + std::to_string(merges.size()) + "\">";
  for (const Area& m : merges)
    xml += "<mergeCell ref=\"" + columnName(m.left) + std::to_string(m.top) + ":" + columnName(m.right) +
           std::to_string(m.bottom) + "\"/>";
  tail.insert(at, xml + "</mergeCells>");
}

void addDraft(std::string& tail) {
  std::size_t at = tail.find("<pageSetup");
  if (at != std::string::npos) {
    // 10 is the length of "<pageSetup", so the attribute lands right after the element name and
    // before the attributes already there.
    tail.insert(at + 10, " draft=\"1\"");
    return;
  }
  // No page setup written: it follows the margins.
  std::size_t margins = tail.find("<pageMargins");
  // A missing margins element passes npos on, so one test below covers both a missing element and
  // one that is not closed.
  std::size_t end = margins == std::string::npos ? margins : tail.find("/>", margins);
  if (end == std::string::npos) refuseSave("planilha sem margens");
  tail.insert(end + 2, "<pageSetup draft=\"1\"/>");
}

// Sheets are matched by their path in the archive, so patch 2 belongs to
// "xl/worksheets/sheet2.xml". Null means the entry is copied unchanged. The pointer is into the
// caller's vector.
const SheetPatch* patchFor(const std::string& name, const std::vector<SheetPatch>& patches) {
  for (const SheetPatch& p : patches)
    if (name == "xl/worksheets/sheet" + std::to_string(p.sheet) + ".xml") return &p;
  return nullptr;
}

// Gives exactly `size` bytes or refuses: a read that stops early means the file ends before the
// place its headers point to.
std::string readAt(int fd, std::uint64_t at, std::size_t size, const std::string& shown) {
  std::string bytes(size, '\0');
  fs::IoCount got = fs::readFullAt(fd, bytes.data(), size, at);
  if (got.error) refuseSave(Error::system(got.error, "", shown));
  if (got.bytes != size) refuseSave("arquivo ZIP truncado");
  return bytes;
}

class Output {
 public:
  Output(int fd, const std::string& shown) : fd_(fd), shown_(shown) {}
  void write(std::string_view bytes) {
    if (fs::IoCount done = fs::writeAll(fd_, bytes.data(), bytes.size()); done.error)
      refuseSave(Error::system(done.error, "", shown_));
    // Counts appended bytes only. writeAt leaves the count alone, because it overwrites bytes that
    // were counted when first written.
    at_ += bytes.size();
  }
  void writeAt(const std::string& bytes, std::uint64_t at) {
    if (fs::IoCount done = fs::writeAllAt(fd_, bytes.data(), bytes.size(), at); done.error)
      refuseSave(Error::system(done.error, "", shown_));
  }
  std::uint64_t at() const { return at_; }

 private:
  int fd_;
  const std::string& shown_;
  std::uint64_t at_ = 0;
};

// The size and offset fields written here have 32 bits. A larger value is refused, since cutting
// it down would give an archive whose entries cannot be found.
std::uint32_t fits(std::uint64_t n) {
  if (n > std::numeric_limits<std::uint32_t>::max()) refuseSave("planilha grande demais para o arquivo");
  return static_cast<std::uint32_t>(n);
}

struct Entry {
  std::uint16_t method = 0;
  std::uint32_t crc = 0;
  std::uint64_t csize = 0, usize = 0;
};

// One sheet's data inflated, patched and deflated again, in pieces.
Entry copyPatched(int in, std::uint64_t data, const Entry& entry, const SheetPatch& patch, Output& out,
                  const std::string& shown) {
  SheetXmlPatch edit(patch);
  z_stream inflater{}, deflater{};
  // Negative window bits mean raw deflate, without the zlib header and checksum: ZIP keeps its own
  // CRC in the entry headers. An entry that is not deflated needs no inflater, which is why each
  // inflateEnd is tied to the method.
  if (entry.method == 8 && inflateInit2(&inflater, -MAX_WBITS) != Z_OK) refuseSave("zlib");
  if (deflateInit2(&deflater, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    if (entry.method == 8) inflateEnd(&inflater);
    refuseSave("zlib");
  }
  Entry made;
  // The result is deflated whatever the method of the input entry was, so the header must say so.
  made.method = 8;
  made.crc = static_cast<std::uint32_t>(crc32(0, nullptr, 0));
  std::string plain(kChunk, '\0'), patched, packed(kChunk, '\0');
  // Takes what has gathered in `patched` into the CRC and the plain size, compresses it to the
  // output and empties it. The CRC covers the plain bytes after patching, so the input entry's own
  // value is of no use here.
  auto send = [&](int flush) {
    made.crc = static_cast<std::uint32_t>(
        crc32(made.crc, reinterpret_cast<const Bytef*>(patched.data()), static_cast<uInt>(patched.size())));
    made.usize += patched.size();
    deflater.next_in = reinterpret_cast<Bytef*>(patched.data());
    deflater.avail_in = static_cast<uInt>(patched.size());
    do {
      deflater.next_out = reinterpret_cast<Bytef*>(packed.data());
      deflater.avail_out = static_cast<uInt>(packed.size());
      deflate(&deflater, flush);
      const std::size_t n = packed.size() - deflater.avail_out;
      out.write(std::string_view(packed.data(), n));
      // A full output buffer may mean that deflate holds more, so the loop goes on until a call
      // leaves room. With Z_FINISH this also drains the end of the stream.
      made.csize += n;
    } while (deflater.avail_out == 0);
    patched.clear();
  };
  // Reading, writing and patching all report failure by throwing, and the zlib streams have no
  // destructor, so they are freed by hand on both ways out.
  try {
    bool ended = false;
    for (std::uint64_t done = 0; done < entry.csize && !ended;) {
      const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, entry.csize - done));
      std::string packedIn = readAt(in, data + done, size, shown);
      done += size;
      // Stored data is already plain text and goes straight to the patch.
      if (entry.method != 8) {
        edit.feed(packedIn, patched);
        send(Z_NO_FLUSH);
        continue;
      }
      inflater.next_in = reinterpret_cast<Bytef*>(packedIn.data());
      inflater.avail_in = static_cast<uInt>(packedIn.size());
      while (inflater.avail_in > 0 && !ended) {
        inflater.next_out = reinterpret_cast<Bytef*>(plain.data());
        inflater.avail_out = static_cast<uInt>(plain.size());
        const int rc = inflate(&inflater, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) refuseSave("entrada ZIP ileg\xA1vel");
        ended = rc == Z_STREAM_END;
        edit.feed(std::string_view(plain.data(), plain.size() - inflater.avail_out), patched);
        send(Z_NO_FLUSH);
      }
    }
    if (entry.method == 8 && !ended) refuseSave("entrada ZIP truncada");
    // The order matters: finish releases the held tail with its edits, and only then may Z_FINISH
    // close the deflate stream.
    edit.finish(patched);
    send(Z_FINISH);
  } catch (...) {
    if (entry.method == 8) inflateEnd(&inflater);
    deflateEnd(&deflater);
    throw;
  }
  if (entry.method == 8) inflateEnd(&inflater);
  deflateEnd(&deflater);
  if (entry.method == 8 && made.usize == 0) refuseSave("entrada ZIP ileg\xA1vel");
  return made;
}

}  // namespace

// Removes stale results from the cell data and holds back what the next piece might complete. Once
// the end of the cell data is seen, everything after it is only gathered in tail_, since the page
// settings can be edited only when they are complete.
void SheetXmlPatch::feed(std::string_view xml, std::string& out) {
  if (inTail_) {
    tail_ += xml;
    return;
  }
  pending_ += xml;
  std::size_t end = std::string::npos;
  for (std::string_view mark : kDataEnds) end = std::min(end, pending_.find(mark));
  // Bytes a pattern cannot continue from the next piece.
  std::size_t safe = end != std::string::npos ? end : pending_.size() > kKeep ? pending_.size() - kKeep : 0;
  std::size_t from = 0;
  // Cell text has its "<" escaped, so the pattern can match only real markup. The match need only
  // start before `safe`; it may end after it.
  for (std::size_t at = pending_.find(kStaleResult); at != std::string::npos && at < safe;
       at = pending_.find(kStaleResult, from)) {
    out.append(pending_, from, at + 4 - from);  // up to and with "</f>"
    from = at + kStaleResult.size();
  }
  // A match that crosses `safe` has been consumed whole. With 30 bytes pending, safe is 14; a
  // match at 13 sends bytes up to 17 and resumes at 25, so 25 is the new limit and 5 bytes stay.
  safe = std::max(safe, from);
  out.append(pending_, from, safe - from);
  if (end != std::string::npos) {
    inTail_ = true;
    tail_ = pending_.substr(safe);
    pending_.clear();
  } else {
    pending_.erase(0, safe);
  }
}

// Call once, after the last piece. Without the end of the cell data there is no tail to edit, and
// the sheet is refused.
void SheetXmlPatch::finish(std::string& out) {
  if (!inTail_) refuseSave("planilha sem dados");
  addMerges(tail_, patch_.merges);
  if (patch_.draft) addDraft(tail_);
  out += tail_;
  tail_.clear();
}

void patchWorkbook(int in, int outFd, const std::vector<SheetPatch>& patches, const std::string& shown) {
  struct stat st {};
  if (::fstat(in, &st) != 0) refuseSave(Error::system(errno, "", shown));
  const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
  // 22 bytes is the length of an end record without a comment, the smallest archive there can be.
  if (size < 22) refuseSave("arquivo ZIP truncado");
  // The end record sits in the last 64 KiB (its comment is at most that long).
  const std::size_t tailSize = static_cast<std::size_t>(std::min<std::uint64_t>(size, 22 + 65535));
  const std::string tail = readAt(in, size - tailSize, tailSize, shown);
  std::size_t endAt = std::string::npos;
  // Searches backwards from the last place where a whole record fits: in a tail of 100 bytes the
  // first index tried is 78.
  for (std::size_t i = tail.size() - 22 + 1; i-- > 0;)
    if (get(tail, i, 4) == 0x06054b50) {
      endAt = i;
      break;
    }
  if (endAt == std::string::npos) refuseSave("arquivo ZIP sem diret\xA2rio");
  const std::uint32_t count = get(tail, endAt + 10, 2);
  const std::uint32_t dirSize = get(tail, endAt + 12, 4), dirAt = get(tail, endAt + 16, 4);
  // Added in 64 bits, because the sum of two 32-bit fields could wrap and pass the test.
  if (static_cast<std::uint64_t>(dirAt) + dirSize > size) refuseSave("diret\xA2rio ZIP corrompido");
  const std::string dir = readAt(in, dirAt, dirSize, shown);

  Output out(outFd, shown);
  std::string central;
  std::size_t d = 0;
  for (std::uint32_t e = 0; e < count; ++e) {
    if (get(dir, d, 4) != 0x02014b50) refuseSave("diret\xA2rio ZIP corrompido");
    Entry entry;
    entry.method = static_cast<std::uint16_t>(get(dir, d + 10, 2));
    entry.crc = get(dir, d + 16, 4);
    entry.csize = get(dir, d + 20, 4);
    entry.usize = get(dir, d + 24, 4);
    const std::uint32_t nlen = get(dir, d + 28, 2), xlen = get(dir, d + 30, 2), clen = get(dir, d + 32, 2);
    const std::uint32_t time = get(dir, d + 12, 2), date = get(dir, d + 14, 2);
    const std::uint64_t local = get(dir, d + 42, 4);
    if (d + 46 + nlen > dir.size()) refuseSave("diret\xA2rio ZIP corrompido");
    const std::string name = dir.substr(d + 46, nlen);
    const std::string head = readAt(in, local, 30, shown);
    if (get(head, 0, 4) != 0x04034b50) refuseSave("entrada ZIP corrompida");
    // The name and extra lengths are read from the local header, since its extra field may differ
    // in length from the one in the directory.
    const std::uint64_t data = local + 30 + get(head, 26, 2) + get(head, 28, 2);
    if (data + entry.csize > size) refuseSave("entrada ZIP truncada");

    // Taken before the local header goes out; both the rewrite of that header and the directory
    // entry need it.
    const std::uint64_t offset = out.at();
    Entry made = entry;
    // What the local and the central header share: version needed, flags (none: the
    // sizes stand here), method, time, date, CRC, sizes, name length, no extra field.
    auto shared = [&](std::string& to) {
      for (auto [value, bytes] :
           {std::pair<std::uint32_t, int>{20, 2}, {0, 2}, {made.method, 2}, {time, 2}, {date, 2}, {made.crc, 4},
            {fits(made.csize), 4}, {fits(made.usize), 4}, {nlen, 2}, {0, 2}})
        put(to, value, bytes);
    };
    std::string localHead;
    put(localHead, 0x04034b50, 4);
    shared(localHead);
    // For a patched sheet this header only holds the place. Its length is fixed at 30 bytes, so
    // the final one fits over it without touching the name that follows.
    out.write(localHead + name);
    if (const SheetPatch* patch = patchFor(name, patches)) {
      made = copyPatched(in, data, entry, *patch, out, shown);
      localHead.clear();
      put(localHead, 0x04034b50, 4);
      shared(localHead);
      out.writeAt(localHead, offset);
    } else {
      for (std::uint64_t done = 0; done < entry.csize;) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, entry.csize - done));
        out.write(readAt(in, data + done, n, shown));
        done += n;
      }
    }
    put(central, 0x02014b50, 4);
    put(central, get(dir, d + 4, 2), 2);
    shared(central);
    put(central, 0, 2);
    put(central, 0, 2);
    put(central, get(dir, d + 36, 2), 2);
    put(central, get(dir, d + 38, 4), 4);
    put(central, fits(offset), 4);
    central += name;
    // Steps by the lengths of the input record, including the extra field and comment that the new
    // directory leaves out.
    d += 46 + nlen + xlen + clen;
  }
  // Where the directory will start; it must be taken before `central` is written.
  const std::uint32_t centralAt = fits(out.at());
  put(central, 0x06054b50, 4);
  put(central, 0, 2);
  put(central, 0, 2);
  put(central, count, 2);
  put(central, count, 2);
  // The end record is built in the same string, so the 12 bytes of it already added are taken off:
  // 512 bytes at this point mean a directory of 500.
  put(central, fits(central.size() - 4 - 2 - 2 - 2 - 2), 4);
  put(central, centralAt, 4);
  put(central, 0, 2);
  out.write(central);
}

}  // namespace tavro::automation
