// The DBF reader: a table file as found on disk (PRINTER.DBF and the like), opened,
// walked record by record and exported.
#include <fcntl.h>
#include <unistd.h>

#include "fuzz_support.h"
#include "platform/dbf/table.h"

using namespace tavro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUpOnce();
  const int fd = ::open("FUZZ.DBF", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return 0;
  const bool written = ::write(fd, data, size) == static_cast<ssize_t>(size);
  ::close(fd);
  if (!written) return 0;
  dbf::Table table;
  if (!table.open("FUZZ.DBF", dbf::OpenMode::Shared)) return 0;
  for (int n = 0; !table.eof() && n < 1000; ++n) {
    for (int f = 0; f < static_cast<int>(table.fields().size()); ++f) {
      (void)table.field(f);
      (void)table.number(f);
      (void)table.logical(f);
    }
    (void)table.deleted();
    if (!table.skip()) break;
  }
  (void)table.goBottom();
  (void)table.skip(-3);
  (void)table.copyTo("FUZZ.TXT");
  (void)table.close();
  // Walked again as this process's own table, read ahead and changed record by record.
  if (!table.open("FUZZ.DBF", dbf::OpenMode::Exclusive) || !table.setReadAhead(true)) return 0;
  for (int n = 0; !table.eof() && n < 1000; ++n) {
    if (n % 3 == 0 && !table.fields().empty()) (void)table.replace(0, "changed");
    if (!table.skip()) break;
  }
  (void)table.goTop();
  (void)table.copyTo("FUZZ.TXT");
  (void)table.flush();
  return 0;
}
