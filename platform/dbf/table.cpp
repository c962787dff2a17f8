/*
 * Keeps one table open with one current record in memory and writes changes back late. Edits go to
 * record_ and set dirty_; store() passes them to the read-ahead block or the file when the
 * position moves, and flush() writes the block, then the header, end mark and file size. The
 * position runs from 1 to count_ + 1, the last being a blank record past the end. A shared open is
 * read-only, and each change goes through writable() first. Failed writes keep their dirty flags,
 * so a later flush can try again.
 */
#include "platform/dbf/table.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>

#include "platform/codepage/cp850.h"
#include "platform/dbf/header.h"
#include "platform/dbf/io.h"
#include "platform/fs/path.h"

namespace tavro::dbf {
namespace {

// Takes the table's advisory lock without waiting; a conflict is the sharing violation.
Status lockTable(int fd, OpenMode mode, const std::string& path) {
  // A flock belongs to the open file, not the process, so two Tables in one process conflict as
  // well. Closing the descriptor releases it.
  int op = (mode == OpenMode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
  if (::flock(fd, op) == 0) return {};
  if (errno == EWOULDBLOCK) return Error::sharing(path);
  return Error::system(errno, "n\xC6o foi poss\xA1vel travar a tabela", path);
}

// The result points into the argument, so callers keep the text in a local variable while they use
// it.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

// A failed last write is lost here; call close() directly to learn of it.
Table::~Table() { (void)close(); }

// Writes an empty table and closes it again, leaving it unlocked. The fields are validated before
// the file is touched, so a bad list can't harm an existing table.
Status Table::create(std::string_view path, const std::vector<Field>& fields, bool mustBeNew) {
  Header header;
  header.fields = fields;
  if (Status s = validateFields(header.fields); !s) return s;
  measure(header);
  std::string mapped = fs::mapPath(path);
  // O_TRUNC is left out because it would empty the file before the lock is held.
  int flags = O_RDWR | O_CREAT | O_CLOEXEC | (mustBeNew ? O_EXCL : 0);
  int fd = ::open(mapped.c_str(), flags, 0666);
  if (fd < 0) return Error::system(errno, "n\xC6o foi poss\xA1vel criar a tabela", mapped);
  // Never empty a table that another open is using.
  Status status = lockTable(fd, OpenMode::Exclusive, mapped);
  if (status && ::ftruncate(fd, 0) != 0) status = Error::system(errno, "n\xC6o foi poss\xA1vel criar a tabela", mapped);
  if (status) status = writeAt(fd, 0, buildHeader(header) + kEndOfFile, mapped);
  ::close(fd);
  return status;
}

// Unlike create() followed by open(), this keeps a single descriptor throughout, so there is no
// moment when the new file is unlocked.
Status Table::createNew(std::string_view path, const std::vector<Field>& fields) {
  (void)close();
  Header header;
  header.fields = fields;
  if (Status s = validateFields(header.fields); !s) return s;
  measure(header);
  std::string mapped = fs::mapPath(path);
  int fd = ::open(mapped.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return Error::system(errno, "n\xC6o foi poss\xA1vel criar a tabela", mapped);
  Status status = lockTable(fd, OpenMode::Exclusive, mapped);
  if (status) status = writeAt(fd, 0, buildHeader(header) + kEndOfFile, mapped);
  if (!status) {
    (void)fs::removeOpenFile(fd, mapped);
    ::close(fd);
    return status;
  }
  // attach() locks again, which succeeds on the same descriptor, and closes it on failure, so only
  // the name is left to remove.
  status = attach(fd, OpenMode::Exclusive, mapped);
  if (!status) ::unlink(mapped.c_str());
  return status;
}

// The file is removed while its lock is still held. The table ends up closed even if the removal
// fails.
Status Table::closeAndRemove() {
  if (fd_ < 0) return {};
  Status removed = fs::removeOpenFile(fd_, path_);
  dirty_ = headerDirty_ = false;  // nothing left to write back
  dropBlock();
  (void)close();
  return removed;
}

Status Table::open(std::string_view path, OpenMode mode) {
  (void)close();
  std::string mapped = fs::mapPath(path);
  int fd = ::open(mapped.c_str(), (mode == OpenMode::Shared ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  if (fd < 0) return Error::system(errno, "n\xC6o foi poss\xA1vel abrir a tabela", mapped);
  return attach(fd, mode, mapped);
}

// Takes over fd: it is closed on failure and kept in fd_ on success. The members change only after
// the header has been accepted.
Status Table::attach(int fd, OpenMode mode, const std::string& mapped) {
  struct stat st;
  Status status;
  if (::fstat(fd, &st) != 0) status = Error::system(errno, "n\xC6o foi poss\xA1vel abrir a tabela", mapped);
  else if (!S_ISREG(st.st_mode)) status = Error::system(EISDIR, "n\xC6o foi poss\xA1vel abrir a tabela", mapped);
  // The lock comes before the header is read, so no exclusive holder can be rewriting it
  // meanwhile.
  if (status) status = lockTable(fd, mode, mapped);

  Header header;
  if (status) {
    // The header length field sits at offset 8; read the fixed part, then the rest.
    std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
    std::string bytes(std::min<std::uint64_t>(size, kPrefixLength), '\0');
    status = readAt(fd, 0, bytes.data(), bytes.size(), mapped);
    if (status && bytes.size() == kPrefixLength) {
      // An implausible length isn't followed; parseHeader then gets the 32 bytes and refuses them
      // for the same length.
      std::size_t length = static_cast<unsigned char>(bytes[8]) |
                           static_cast<unsigned char>(bytes[9]) << 8;
      if (length > kPrefixLength && length <= size) {
        bytes.resize(length);
        status = readAt(fd, kPrefixLength, bytes.data() + kPrefixLength,
                        length - kPrefixLength, mapped);
      }
    }
    if (status) status = parseHeader(bytes, size, mapped, header);
  }
  if (!status) {
    ::close(fd);
    return status;
  }
  fd_ = fd;
  mode_ = mode;
  path_ = mapped;
  fields_ = std::move(header.fields);
  headerLength_ = header.headerLength;
  recordLength_ = header.recordLength;
  count_ = header.count;
  headerDirty_ = false;
  dirty_ = false;
  dropBlock();
  return goTop();
}

// headerDirty_ is cleared only after the last step, so a flush that fails midway is repeated in
// full. With a header of 97 bytes and 3 records of 8, the end mark goes to offset 121 and the file
// is cut to 122 bytes. A shared table never has anything dirty, so nothing is written through its
// read-only descriptor.
Status Table::flush() {
  if (fd_ < 0) return {};
  if (Status s = store(); !s) return s;
  if (Status s = writeBlock(); !s) return s;
  if (!headerDirty_) return {};
  Header header;
  header.count = count_;
  header.headerLength = headerLength_;
  header.recordLength = recordLength_;
  std::uint64_t end = recordOffset(count_ + 1);
  if (Status s = writeAt(fd_, 0, buildPrefix(header), path_); !s) return s;
  if (Status s = writeAt(fd_, end, std::string(1, kEndOfFile), path_); !s) return s;
  if (::ftruncate(fd_, static_cast<off_t>(end + 1)) != 0)
    return Error::system(errno, "n\xC6o foi poss\xA1vel gravar", path_);
  headerDirty_ = false;
  return {};
}

// The table is closed even if the flush fails, and unsaved data is then gone; the returned status
// is the only sign. Read-ahead is switched off too and must be requested again after reopening.
Status Table::close() {
  if (fd_ < 0) return {};
  Status status = flush();
  ::close(fd_);
  fd_ = -1;
  fields_.clear();
  count_ = 0;
  recno_ = 1;
  bof_ = eof_ = true;
  record_.clear();
  dirty_ = headerDirty_ = false;
  dropBlock();
  readAhead_ = false;
  block_.clear();
  block_.shrink_to_fit();
  return status;
}

// Both sides are put in upper case because parseHeader keeps names as stored. An unknown name
// gives -1, which field() answers with empty text.
int Table::fieldIndex(std::string_view name) const {
  std::string wanted = cp850::upper(name);
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (cp850::upper(fields_[i].name) == wanted) return static_cast<int>(i);
  return -1;
}

// Record 1 starts right after the header. For a full table, count_ + 1 wraps to 0 and recno - 1
// wraps back to UINT32_MAX, so the end offset is still right.
std::uint64_t Table::recordOffset(std::uint32_t recno) const {
  return headerLength_ + static_cast<std::uint64_t>(recno - 1) * recordLength_;
}

namespace {
constexpr std::size_t kReadBlock = 256 * 1024;
}  // namespace

// The setting changes even if the write fails; the block then waits for the next flush().
Status Table::setReadAhead(bool on) {
  Status settled = settleBlock();
  readAhead_ = on;
  return settled;
}

Status Table::writeBlock() {
  if (!blockDirty_) return {};
  Status s = writeAt(fd_, recordOffset(blockFirst_), block_, path_);
  if (s) blockDirty_ = false;  // a block that failed stays to be written again
  return s;
}

// Call this before changing the file's records by another way, as pack() and appendFrom() do, or
// the block would hold outdated copies.
Status Table::settleBlock() {
  Status s = writeBlock();
  if (s) dropBlock();
  return s;
}

// Needs recno_ within 1 to count_. False means the caller must read the record alone; a failed
// write of the old block is reported separately in written. A new block starts at the current
// record, which favours moving forward: 251-byte records give 262144 / 251 = 1044 per block.
bool Table::loadFromBlock(Status& written) {
  if (!readAhead_ || mode_ != OpenMode::Exclusive) return false;
  if (!holds(recno_)) {
    written = settleBlock();
    if (!written) return false;  // the record is read alone; the block waits to be written
    const std::uint32_t perBlock = std::max<std::uint32_t>(1, kReadBlock / recordLength_);
    const std::uint32_t n = std::min(perBlock, count_ - recno_ + 1);
    block_.resize(static_cast<std::size_t>(n) * recordLength_);
    // A block that cannot be read whole leaves the record to be read alone, failure and all.
    if (!readAt(fd_, recordOffset(recno_), block_.data(), block_.size(), path_)) return false;
    // Set only after the whole read, so a partly filled buffer isn't taken for records.
    blockFirst_ = recno_;
    blockCount_ = n;
  }
  record_.assign(block_, static_cast<std::size_t>(recno_ - blockFirst_) * recordLength_, recordLength_);
  return true;
}

// Past the end, or after a failed read, the record is all spaces, so callers don't see leftovers
// of the previous one. If the old block couldn't be written, that error is returned even though
// the new record loaded.
Status Table::load() {
  if (recno_ < 1 || recno_ > count_) {
    record_.assign(recordLength_, ' ');
    return {};
  }
  Status written;
  if (loadFromBlock(written)) return {};
  record_.assign(recordLength_, ' ');
  Status s = readAt(fd_, recordOffset(recno_), record_.data(), recordLength_, path_);
  if (!s) record_.assign(recordLength_, ' ');
  return written ? s : written;
}

Status Table::store() {
  if (!dirty_) return {};
  if (readAhead_ && mode_ == OpenMode::Exclusive && holds(recno_)) {
    block_.replace(static_cast<std::size_t>(recno_ - blockFirst_) * recordLength_, recordLength_, record_);
    blockDirty_ = true;
    dirty_ = false;
    return {};
  }
  Status s = writeAt(fd_, recordOffset(recno_), record_, path_);
  if (s) dirty_ = false;  // a failed record stays to be written again
  // A block may still be waiting to be written after read-ahead was turned off. Updating its copy
  // keeps writeBlock() from putting the old record back.
  if (s && holds(recno_))
    block_.replace(static_cast<std::size_t>(recno_ - blockFirst_) * recordLength_, recordLength_, record_);
  return s;
}

Status Table::writable() const {
  if (fd_ < 0) return Error::invalid("nenhuma tabela aberta");
  if (mode_ != OpenMode::Exclusive)
    return invalidHere("tabela aberta compartilhada n\xC6o pode ser alterada");
  return {};
}

Error Table::invalidHere(std::string why) const {
  Error error = Error::invalid(std::move(why));
  error.path = path_;
  return error;
}

// Doesn't check the range: callers pass 1 to count_ + 1 and set bof_ and eof_ afterwards. The
// store comes first because it writes to the old recno_.
Status Table::moveTo(std::uint32_t recno) {
  if (fd_ < 0) return Error::invalid("nenhuma tabela aberta");
  Status stored = store();
  dirty_ = false;  // a move leaves behind a record that could not be written
  recno_ = recno;
  Status loaded = load();
  return stored ? loaded : stored;
}

Status Table::goTop() { return goTo(1); }

Status Table::goBottom() { return goTo(count_); }

// Being out of range isn't an error: with 3 records, goTo(9) lands on blank record 4 with eof_
// set. On an empty table both flags are set.
Status Table::goTo(std::uint32_t recno) {
  bool inRange = recno >= 1 && recno <= count_;
  Status s = moveTo(inRange ? recno : count_ + 1);
  eof_ = !inRange;
  bof_ = count_ == 0;
  return s;
}

// Stops at either edge: from record 2 of 3, skip(-5) gives record 1 with bof_ and skip(5) gives
// position 4 with eof_. From there skip(-1) returns to the last record.
Status Table::skip(long count) {
  if (fd_ < 0) return Error::invalid("nenhuma tabela aberta");
  if (count_ == 0) return goTo(1);
  std::int64_t target = static_cast<std::int64_t>(recno_) + count;
  bool hitTop = target < 1;
  bool hitEnd = target > static_cast<std::int64_t>(count_);
  std::uint32_t where = hitTop ? 1 : hitEnd ? count_ + 1 : static_cast<std::uint32_t>(target);
  Status s = moveTo(where);
  bof_ = hitTop;
  eof_ = hitEnd;
  return s;
}

// Doesn't store first, so edits not yet stored are overwritten.
Status Table::reread() {
  if (fd_ < 0) return Error::invalid("nenhuma tabela aberta");
  return load();
}

std::string Table::field(int index) const { return std::string(fieldView(index)); }

// The 1 skips the deletion flag. The view points into record_, so it is good only until the record
// changes or the position moves.
std::string_view Table::fieldView(int index) const {
  if (index < 0 || index >= static_cast<int>(fields_.size())) return {};
  const Field& f = fields_[index];
  return std::string_view(record_).substr(1 + f.offset, f.length);
}

std::string Table::field(std::string_view name) const { return field(fieldIndex(name)); }

// Changes memory only; the next move or flush writes it. Text is cut or padded to the field: for
// width 3, "abcd" becomes "abc" and "a" gets two spaces.
Status Table::replace(int index, std::string_view bytes) {
  if (Status s = writable(); !s) return s;
  if (index < 0 || index >= static_cast<int>(fields_.size()))
    return invalidHere("campo inexistente");
  if (recno_ < 1 || recno_ > count_) return invalidHere("nenhum registro corrente");
  const Field& f = fields_[index];
  std::string value(bytes.substr(0, f.length));
  value.resize(f.length, ' ');
  record_.replace(1 + f.offset, f.length, value);
  // headerDirty_ is set although the count is unchanged, so that flush() also renews the date in
  // the header.
  dirty_ = headerDirty_ = true;
  return {};
}

Status Table::replace(std::string_view name, std::string_view bytes) {
  int index = fieldIndex(name);
  if (index < 0) return invalidHere("campo " + std::string(name) + " inexistente");
  return replace(index, bytes);
}

double Table::number(int index) const {
  std::string text = field(index);
  std::string_view t = trimmed(text);
  // from_chars doesn't accept a leading plus sign. Where it finds no number, as in blanks or
  // asterisks, value stays 0.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  double value = 0;
  std::from_chars(t.data(), t.data() + t.size(), value);
  return value;
}

bool Table::logical(int index) const {
  std::string text = field(index);
  std::string_view t = trimmed(text);
  return !t.empty() && (t[0] == 'T' || t[0] == 't' || t[0] == 'Y' || t[0] == 'y');
}

// Right-aligns the text, and fills the field with asterisks if it doesn't fit. With length 5 and 2
// decimals, 3.14159 becomes " 3.14", while 1234.5 needs the 7 characters of "1234.50" and becomes
// "*****".
Status Table::setNumber(int index, double value) {
  if (index < 0 || index >= static_cast<int>(fields_.size()) ||
      fields_[index].type != FieldType::Numeric)
    return invalidHere("o campo n\xC6o \x82 num\x82rico");
  const Field& f = fields_[index];
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                 std::chars_format::fixed, f.decimals);
  std::string text = ec == std::errc() ? std::string(buffer, end) : std::string();
  if (text.empty() || text.size() > f.length) text.assign(f.length, '*');
  else text.insert(0, f.length - text.size(), ' ');
  return replace(index, text);
}

Status Table::setLogical(int index, bool value) {
  if (index < 0 || index >= static_cast<int>(fields_.size()) ||
      fields_[index].type != FieldType::Logical)
    return invalidHere("o campo n\xC6o \x82 l\xA2gico");
  return replace(index, value ? "T" : "F");
}

bool Table::deleted() const {
  return recno_ >= 1 && recno_ <= count_ && !record_.empty() && record_[0] == '*';
}

// Only the flag byte changes; the data stays readable and recall() can undo it until pack() runs.
Status Table::markDeleted() {
  if (Status s = writable(); !s) return s;
  if (recno_ < 1 || recno_ > count_) return invalidHere("nenhum registro corrente");
  record_[0] = '*';
  dirty_ = headerDirty_ = true;
  return {};
}

Status Table::recall() {
  if (Status s = writable(); !s) return s;
  if (recno_ < 1 || recno_ > count_) return invalidHere("nenhum registro corrente");
  record_[0] = ' ';
  dirty_ = headerDirty_ = true;
  return {};
}

// The old record is stored before the position moves. The new one is written at once, so a failure
// can be undone here and reported to the caller.
Status Table::appendBlank() {
  if (Status s = writable(); !s) return s;
  if (Status s = store(); !s) return s;
  if (count_ == UINT32_MAX) return invalidHere("a tabela est\xA0 cheia");
  const std::uint32_t was = recno_;
  const bool wasBof = bof_, wasEof = eof_;
  ++count_;
  recno_ = count_;
  record_.assign(recordLength_, ' ');
  dirty_ = headerDirty_ = true;
  bof_ = eof_ = false;
  if (Status s = store(); !s) {
    // Not added: another try appends this record, not one after it.
    --count_;
    // Cleared so that moveTo() doesn't try to write the rejected record again.
    dirty_ = false;
    (void)moveTo(was);
    bof_ = wasBof, eof_ = wasEof;
    return s;
  }
  return {};
}

// Storing first lets a fresh deletion mark count. With record 2 of 5 deleted, records 1, 3, 4 and
// 5 end up as 1 to 4, and flush() cuts off the old tail.
Status Table::pack() {
  if (Status s = writable(); !s) return s;
  if (Status s = store(); !s) return s;
  if (Status s = settleBlock(); !s) return s;
  // Blocks of records are read, filtered and written back at or before where they
  // came from, so nothing unread is overwritten.
  const std::uint32_t perBlock = std::max<std::uint32_t>(1, (1u << 20) / recordLength_);
  std::string block, kept;
  std::uint32_t written = 0;
  for (std::uint32_t first = 1; first <= count_; first += perBlock) {
    std::uint32_t n = std::min(perBlock, count_ - first + 1);
    block.resize(static_cast<std::size_t>(n) * recordLength_);
    if (Status s = readAt(fd_, recordOffset(first), block.data(), block.size(), path_); !s)
      return s;
    kept.clear();
    for (std::uint32_t i = 0; i < n; ++i)
      if (block[static_cast<std::size_t>(i) * recordLength_] != '*')
        kept.append(block, static_cast<std::size_t>(i) * recordLength_, recordLength_);
    if (Status s = writeAt(fd_, recordOffset(written + 1), kept, path_); !s) return s;
    written += static_cast<std::uint32_t>(kept.size() / recordLength_);
  }
  count_ = written;
  // Without this flag flush() would return before writing the count and shortening the file.
  headerDirty_ = true;
  if (Status s = flush(); !s) return s;
  return goTop();
}

// Unsaved changes are dropped, not stored, since flush() would otherwise write them first. A
// header of 97 bytes leaves a file of 98.
Status Table::zap() {
  if (Status s = writable(); !s) return s;
  dropBlock();
  dirty_ = false;
  count_ = 0;
  headerDirty_ = true;
  if (Status s = flush(); !s) return s;
  return goTop();
}

}  // namespace tavro::dbf
