// The printer channel: positioned writes and line output into the printer file, with
// row and column counters, written byte for byte as a report file needs them.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/outcome/outcome.h"

namespace tavro::console {

// Where a printer file name leads: a device name (NUL, PRN, CON, LPT1-3, COM1-9, any
// letter case, an optional ":") maps to its Linux device, LPTn to $TAVRO_LPTn when set;
// a name without extension gets ".prn"; "\" separates folders.
struct PrinterTarget {
  std::string path;      // what is opened
  bool device = false;   // a device: opened, never created
};
PrinterTarget resolvePrinterFile(std::string_view name);

class PrinterChannel {
 public:
  PrinterChannel() = default;
  ~PrinterChannel();
  PrinterChannel(const PrinterChannel&) = delete;
  PrinterChannel& operator=(const PrinterChannel&) = delete;

  // Closes the current file, then creates or empties the new one. The empty name only
  // closes and leaves the default "LPT1" named (opened when something is written). On
  // failure the name falls back to "LPT1" as well.
  Status setFile(std::string_view name);
  // Makes an open descriptor (a spool file just created exclusively) the printer file
  // under its name; the channel writes through it and never opens the name again.
  Status adoptFile(std::string_view name, int fd);
  // A new scratch printer file, created exclusively (never through a link) and locked
  // while open: `draw` names a candidate, a taken name draws again, up to `attempts`
  // times. The channel writes through the creating descriptor. Gives the name made.
  Outcome<std::string> createScratch(const std::function<std::string()>& draw, int attempts);
  // A new descriptor for the open file, for handing it on whole.
  Outcome<int> duplicate() const;
  void close();
  // Deletes the open file while its descriptor is still held (a name swapped for
  // something else is left alone), then closes it.
  Status removeAndClose();
  // The name as given ("" -> "LPT1") and the path written to ("" while closed).
  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  bool isOpen() const { return file_ != nullptr; }

  // Moves to (row, col) as a report file does, then writes the text.
  Status writeAt(int row, int col, std::string_view text);
  // Writes CR LF and the text; the row counts one more, the column restarts.
  Status lineOut(std::string_view text);
  // Form feed and CR; both counters back to 0.
  Status eject();
  // Sets the counters; writes nothing.
  void setCounters(int row, int col) { row_ = row; col_ = col; }
  int row() const { return row_; }
  int col() const { return col_; }
  // Writes out what is buffered; fails when any write since the file was opened
  // failed, since those bytes are lost.
  Status flush();

 private:
  Status put(std::string_view bytes);
  Error lose(int err);  // keeps the first lost write
  Status open(const std::string& name);
  std::string name_ = "LPT1";
  std::string path_;
  std::FILE* file_ = nullptr;
  int row_ = 0, col_ = 0;
  std::optional<Error> lost_;
};

// Sets the console's printer file; a failure goes to the default error handler (Retry
// tries again, Default leaves the default "LPT1" named). True when the file is open.
bool setPrinterFile(std::string_view name);

}  // namespace tavro::console
