// A private folder (mode 0700) that is removed with everything in it when the object
// goes, on every path out.
#pragma once

#include <string>

namespace tavro::automation {

class ScratchFolder {
 public:
  // A new folder named prefix + six random characters inside `parent`; path() is ""
  // when it could not be made (errno tells why).
  ScratchFolder(const std::string& parent, const std::string& prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  bool ok() const { return !path_.empty(); }

 private:
  std::string path_;
};

// TMPDIR, else /tmp.
std::string systemScratchFolder();

}  // namespace tavro::automation
