/*
 * Takes the print tags out of a report and saves the plain text. load() brings the report into a
 * table and rewrites its first two fields in place through stripField(); writeCopy() then copies
 * that table out, so it needs a load() first. The copy goes through replaceFile(), which fills a
 * temporary file and renames it over the target, so a failed write leaves the old file whole.
 */
#include "frontend/tag_strip.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/tags/text_edit.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "runtime/text.h"

namespace tavro::frontend {

const engine::TagTable& stripTags() {
  // The character set only shapes the actions, never the tag texts.
  static const engine::TagTable table = engine::TagTable::build("255");
  return table;
}

// The superscripts go first, while their tags are still there to be matched. Then the first
// "[*...]" is cut out: in "a[*x]b" that is "[*x]", 4 characters from position 1. Carriage returns
// are dropped only when such a mark was found.
std::string stripField(std::string_view field) {
  std::string out(field);
  static constexpr std::pair<const char*, const char*> kSuperscripts[] = {
      {"[SOB]1[\\SOB]", "\xFB"}, {"[SOB]2[\\SOB]", "\xFD"}, {"[SOB]3[\\SOB]", "\xFC"}};
  for (const auto& [tag, digit] : kSuperscripts)
    for (std::size_t at = out.find(tag); at != std::string::npos; at = out.find(tag, at + 1))
      out.replace(at, std::string_view(tag).size(), digit);
  out = stripTags().strip(out);
  std::size_t open = out.find("[*");
  if (open == std::string::npos) return out;
  std::size_t close = out.find(']', open);
  if (close == std::string::npos) return out;
  out = engine::removeAll(out, out.substr(open, close - open + 1));
  std::erase(out, '\r');
  return out;
}

Status StrippedReport::load(std::string_view report, std::string_view prefix, const Progress& progress) {
  if (!fs::isFile(report))
    return Error::system(fs::exists(report) ? EISDIR : ENOENT, "n\xC6o foi poss\xA1vel abrir", std::string(report));
  if (Status s = table_.create(prefix); !s) return s;
  dbf::Table& t = *table_.table();
  if (Status s = table_.fill(report); !s) {
    table_.drop();
    return s;
  }
  const long total = static_cast<long>(t.recordCount());
  if (Status s = t.setReadAhead(true); !s) return s;
  for (Status s = t.goTop(); !t.eof(); s = t.skip()) {
    if (!s) return s;
    if (progress) progress(static_cast<long>(t.recno()), total);
    for (int f = 0; f < 2; ++f) {
      std::string field = t.field(f);
      std::string stripped = stripField(field);
      // Only changed fields are written back.
      if (stripped != field)
        if (Status r = t.replace(f, stripped); !r) return r;
    }
  }
  return t.goTop();
}

Status StrippedReport::writeCopy(std::string_view path) {
  dbf::Table* t = table_.table();
  if (!t) return Error::invalid("nenhum relat\xA2rio limpo");
  return replaceFile(path, [&](fs::File& tmp) { return t->copyTo(tmp); });
}

long StrippedReport::count() const {
  dbf::Table* t = table_.table();
  return t ? static_cast<long>(t->recordCount()) : 0;
}

Status replaceFile(std::string_view path, const std::function<Status(fs::File& tmp)>& write) {
  const std::string target = fs::mapPath(path);
  // A read-only file is never replaced, as it is never deleted.
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & 0222))
    return Error::system(EACCES, "n\xC6o foi poss\xA1vel criar", target);
  std::string folder = target.substr(0, target.find_last_of('/') + 1);
  // The temporary file sits beside its target, because a rename cannot cross file systems. "a.txt"
  // has no folder part and gives "./.tavro-XXXXXX".
  std::string tmp = (folder.empty() ? std::string("./") : folder) + ".tavro-XXXXXX";
  int fd = mkstemp(tmp.data());
  if (fd < 0) return Error::system(errno, "n\xC6o foi poss\xA1vel criar", tmp);
  // A new file gets the permissions the user's umask gives, as a plain create would.
  mode_t mask = umask(0);
  // The mask can be read only by setting it, so it is put back at once.
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  // Written through the descriptor mkstemp gave: the name is only used to rename it.
  fs::File file;
  file.adopt(fd, tmp);
  Status status = write(file);
  // Closed before the rename, so that an error reported on closing still stops the replacement.
  if (status) status = file.close();
  if (status && std::rename(tmp.c_str(), target.c_str()) != 0) status = Error::system(errno, "n\xC6o foi poss\xA1vel renomear", target);
  if (!status) {
    // A file still open is removed through its descriptor; after a close only the name is left.
    if (file.isOpen()) (void)file.removeAndClose();
    else std::remove(tmp.c_str());
  }
  return status;
}

}  // namespace tavro::frontend
