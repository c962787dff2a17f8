/*
 * Makes a uniquely named folder with mkdtemp and deletes its tree on destruction; a failed
 * creation leaves path_ empty, which the destructor takes as nothing to delete.
 */
#include "platform/automation/scratch_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace tavro::automation {

ScratchFolder::ScratchFolder(const std::string& parent, const std::string& prefix) {
  std::string pattern = (parent.empty() ? std::string(".") : parent) + "/" + prefix + "XXXXXX";
  if (::mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  if (path_.empty()) return;
  // With an error code, remove_all reports failure without throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string systemScratchFolder() {
  const char* dir = std::getenv("TMPDIR");
  return dir && *dir ? std::string(dir) : std::string("/tmp");
}

}  // namespace tavro::automation
