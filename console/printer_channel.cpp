/*
 * Maps DOS printer names to Linux paths and writes report bytes through a buffered stdio stream.
 * The writing methods turn a movement into control bytes, update row_ and col_, and hand the bytes
 * to put, which first opens the file called name_ if none is open. The first write error stays in
 * lost_, and flush repeats it until close clears it. file_ and path_ are set together once an open
 * succeeds and are cleared together by close.
 */
#include "console/printer_channel.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/codepage/cp850.h"
#include "platform/fs/file.h"
#include "platform/fs/path.h"
#include "console/console.h"
#include "runtime/error.h"

namespace tavro::console {

namespace {

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// "LPT2" -> 2 when `word` is `prefix` followed by one digit from 1 to `last`.
int deviceNumber(std::string_view upper, std::string_view prefix, int last) {
  if (upper.size() != prefix.size() + 1 || upper.substr(0, prefix.size()) != prefix) return 0;
  // A character that is no digit also falls outside the range: 'X' - '0' is 40, so "LPTX" gives 0
  // just as "LPT0" does.
  int n = upper.back() - '0';
  return n >= 1 && n <= last ? n : 0;
}

constexpr const char* kOpenFailed = "n\xC6o foi poss\xA1vel abrir o arquivo de impress\xC6o";
constexpr const char* kWriteFailed = "n\xC6o foi poss\xA1vel gravar";

}  // namespace

PrinterTarget resolvePrinterFile(std::string_view name) {
  name = trimBlanks(name);
  std::string upper = cp850::upper(name);
  if (!upper.empty() && upper.back() == ':') upper.pop_back();
  if (upper == "PRN") upper = "LPT1";
  if (upper == "NUL") return {"/dev/null", true};
  if (upper == "CON") return {"/dev/tty", true};
  if (int n = deviceNumber(upper, "LPT", 3)) {
    std::string var = "TAVRO_LPT" + std::to_string(n);
    // An empty variable counts as unset. The path it gives is marked as no device, so open()
    // creates the file if needed and empties it.
    if (const char* env = std::getenv(var.c_str()); env && *env) return {env, false};
    return {"/dev/lp" + std::to_string(n - 1), true};
  }
  if (int n = deviceNumber(upper, "COM", 9)) return {"/dev/ttyS" + std::to_string(n - 1), true};

  // The extension test looks at the last component only: folders may hold dots.
  std::string dosName(name);
  size_t slash = dosName.find_last_of("/\\");
  std::string_view base = std::string_view(dosName).substr(slash == std::string::npos ? 0 : slash + 1);
  if (base.find('.') == std::string_view::npos) dosName += ".prn";
  std::string path = fs::mapPath(dosName);
  return {path, false};
}

PrinterChannel::~PrinterChannel() { close(); }

// name_ and the counters survive, so a later write opens the same name again and goes on from the
// same row and column. The result of fclose is not reported; flush() tells whether buffered bytes
// went out.
void PrinterChannel::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  path_.clear();
  lost_.reset();
}

Status PrinterChannel::removeAndClose() {
  // Must come before close(), which gives up the descriptor and clears path_. With nothing open
  // the result is success.
  Status removed = file_ ? fs::removeOpenFile(::fileno(file_), path_) : Status();
  close();
  return removed;
}

Status PrinterChannel::setFile(std::string_view name) {
  close();
  name = trimBlanks(name);
  if (name.empty()) {
    name_ = "LPT1";  // named only; opened when something is written
    return {};
  }
  name_ = std::string(name);
  Status opened = open(name_);
  // The old file is closed by now, so after a failure the next write goes to LPT1, not back to the
  // old file.
  if (!opened) name_ = "LPT1";
  return opened;
}

// Takes over fd: it is closed here on failure and by close() after success. The name is resolved
// only to record the path.
Status PrinterChannel::adoptFile(std::string_view name, int fd) {
  close();
  std::string path = resolvePrinterFile(name).path;
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    Error failed = Error::system(errno, kOpenFailed, path);
    ::close(fd);
    name_ = "LPT1";
    return failed;
  }
  name_ = std::string(name);
  path_ = std::move(path);
  return {};
}

Outcome<std::string> PrinterChannel::createScratch(const std::function<std::string()>& draw, int attempts) {
  Error last = Error::invalid("nenhum nome livre");
  for (int attempt = 0; attempt < attempts; ++attempt) {
    std::string name = draw();
    const PrinterTarget target = resolvePrinterFile(name);
    if (target.device) continue;  // a scratch file is never a device
    fs::File file;
    Status made = file.createExclusive(target.path);
    if (made) {
      if (Status adopted = adoptFile(name, file.release()); !adopted) return adopted.error();
      return name;
    }
    last = made.error();
    // Only a taken name is worth another draw; another error, such as a missing folder, ends the
    // loop at once.
    if (last.code != EEXIST) break;
  }
  return last;
}

Outcome<int> PrinterChannel::duplicate() const {
  if (!file_) return Error::invalid("nenhum arquivo de impress\xC6o aberto");
  if (std::fflush(file_) != 0) return Error::system(errno, kWriteFailed, path_);
  // The duplicate shares its file offset with the stream, so a seek on one moves the other. The
  // caller has to close it.
  int fd = ::fcntl(::fileno(file_), F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return Error::system(errno, kOpenFailed, path_);
  return fd;
}

Status PrinterChannel::open(const std::string& name) {
  PrinterTarget target = resolvePrinterFile(name);
  if (target.path.empty()) {
    Error empty = Error::invalid("nome de arquivo vazio");
    empty.path = name;
    return empty;
  }
  // A device is only opened: creating /dev/lp0 as a plain file would hide the fault.
  // A file is opened for reading too, so that a spooled job can be sent on from the
  // same descriptor.
  int flags = target.device ? O_WRONLY | O_NOCTTY : O_RDWR | O_CREAT | O_TRUNC | O_NOCTTY;
  int fd = ::open(target.path.c_str(), flags | O_CLOEXEC, 0666);
  // A file that may be written but not read is opened for writing alone; a duplicate of that
  // descriptor cannot be read.
  if (fd < 0 && errno == EACCES && !target.device)
    fd = ::open(target.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return Error::system(errno, kOpenFailed, target.path);
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    Error failed = Error::system(errno, kOpenFailed, target.path);
    ::close(fd);
    return failed;
  }
  path_ = target.path;
  return {};
}

Status PrinterChannel::put(std::string_view bytes) {
  // Comes before the test for no bytes, so an empty text written at the current position still
  // creates the file.
  if (!file_) {
    if (Status opened = open(name_); !opened) return opened;
  }
  if (bytes.empty()) return {};
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) return lose(errno);
  return {};
}

Error PrinterChannel::lose(int err) {
  if (!lost_) lost_ = Error::system(err, kWriteFailed, path_);
  return *lost_;
}

Status PrinterChannel::flush() {
  if (file_ && std::fflush(file_) != 0) return lose(errno);
  if (lost_) return *lost_;
  return {};
}

// The counters move before the bytes are written and stay moved if the write fails. Each byte
// counts as one column. From row 0, column 1, writing "B" at (2, 3) sends two CR LF, three blanks
// and B, and leaves row 2, column 4.
Status PrinterChannel::writeAt(int row, int col, std::string_view text) {
  row = row < 0 ? 0 : row;
  col = col < 0 ? 0 : col;
  std::string bytes;
  if (row > row_) {
    for (int r = row_; r < row; ++r) bytes += "\r\n";
    col_ = 0;
  } else if (row < row_) {
    bytes += "\f\r";  // a new page
    for (int r = 0; r < row; ++r) bytes += "\r\n";
    col_ = 0;
  }
  row_ = row;
  if (col < col_) {
    bytes += '\r';
    col_ = 0;
  }
  bytes.append(static_cast<size_t>(col - col_), ' ');
  bytes += text;
  col_ = col + static_cast<int>(text.size());
  return put(bytes);
}

Status PrinterChannel::lineOut(std::string_view text) {
  std::string bytes = "\r\n";
  bytes += text;
  ++row_;
  col_ = static_cast<int>(text.size());
  return put(bytes);
}

Status PrinterChannel::eject() {
  row_ = col_ = 0;
  return put("\f\r");
}

bool setPrinterFile(std::string_view name) {
  PrinterChannel& channel = current().printer();
  RuntimeError failure("TERM", 2013, "Erro de cria\x87\xC6o");
  failure.retry().defaultable();
  // Retry runs setFile again with the name first given, although the channel has already fallen
  // back to LPT1 by then.
  return withDefaultHandler(failure, [&] { return channel.setFile(name); });
}

}  // namespace tavro::console
