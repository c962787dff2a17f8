// The unfriendly neighbour of the scratch-file tests: watches a folder and, the moment a
// scratch file appears in it, renames a symbolic link to a victim file over its name.
//   scratch_swapper FOLDER VICTIM
// Runs until killed; prints one line per swap to standard output.
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string folder = argv[1], victim = argv[2];
  const int watch = inotify_init1(IN_CLOEXEC);
  if (watch < 0 || inotify_add_watch(watch, folder.c_str(), IN_CREATE) < 0) return 1;
  alignas(inotify_event) char buffer[64 * 1024];
  int swaps = 0;
  for (;;) {
    const ssize_t n = read(watch, buffer, sizeof buffer);
    if (n <= 0) return 1;
    for (char* p = buffer; p < buffer + n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(p);
      p += sizeof(inotify_event) + event->len;
      if (!event->len) continue;
      const std::string name = event->name;
      if (name.rfind("COL1", 0) != 0 && name.rfind("COLS", 0) != 0 && name.rfind("TELA", 0) != 0 &&
          name.rfind("USB", 0) != 0)
        continue;
      const std::string link = folder + "/.swap" + std::to_string(++swaps);
      if (symlink(victim.c_str(), link.c_str()) == 0 && rename(link.c_str(), (folder + "/" + name).c_str()) == 0)
        std::printf("swapped %s\n", name.c_str());
      std::fflush(stdout);
    }
  }
}
