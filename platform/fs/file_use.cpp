#include "platform/fs/file_use.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

namespace tavro::fs {
namespace {

bool numeric(const char* name) {
  if (!*name) return false;
  for (; *name; ++name)
    if (*name < '0' || *name > '9') return false;
  return true;
}

// The access mode of descriptor `fd` of process `pid`, from its fdinfo; -1 unknown.
int accessMode(const std::string& pid, const char* fd) {
  std::ifstream info("/proc/" + pid + "/fdinfo/" + fd);
  std::string key;
  while (info >> key) {
    if (key == "flags:") {
      std::string octal;
      info >> octal;
      return static_cast<int>(std::strtol(octal.c_str(), nullptr, 8)) & O_ACCMODE;
    }
    std::getline(info, key);
  }
  return -1;
}

bool heldForWritingBy(const std::string& pid, const FileStamp& stamp) {
  const std::string folder = "/proc/" + pid + "/fd";
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return false;  // gone, or not ours to look into
  bool held = false;
  while (const dirent* entry = ::readdir(dir)) {
    if (!numeric(entry->d_name)) continue;
    struct stat st {};
    if (::stat((folder + "/" + entry->d_name).c_str(), &st) != 0) continue;
    if (st.st_dev != stamp.dev || st.st_ino != stamp.ino) continue;
    const int mode = accessMode(pid, entry->d_name);
    if (mode == O_WRONLY || mode == O_RDWR) {
      held = true;
      break;
    }
  }
  ::closedir(dir);
  return held;
}

}  // namespace

bool lockedByOther(int fd) {
  bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  if (!held) ::flock(fd, LOCK_UN);
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  if (!held && ::fcntl(fd, F_GETLK, &probe) == 0) held = probe.l_type != F_UNLCK;
  return held;
}

bool openForWritingInProc(const FileStamp& stamp) {
  DIR* proc = ::opendir("/proc");
  if (!proc) return false;
  bool held = false;
  while (const dirent* entry = ::readdir(proc))
    if (numeric(entry->d_name) && heldForWritingBy(entry->d_name, stamp)) {
      held = true;
      break;
    }
  ::closedir(proc);
  return held;
}

bool openForWriting(int fd, const FileStamp& stamp) {
  // A writer opening the file while the lease is held breaks it with a signal, SIGIO
  // by default, which would end the program; SIGURG is ignored unless handled.
  ::fcntl(fd, F_SETSIG, SIGURG);
  if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
    ::fcntl(fd, F_SETLEASE, F_UNLCK);
    return false;
  }
  if (errno == EAGAIN) return true;
  return openForWritingInProc(stamp);
}

}  // namespace tavro::fs
