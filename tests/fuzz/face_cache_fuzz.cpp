// The kept answers of the font configuration: a file in the user's cache folder, which
// anything may have changed or cut short, read and written again.
#include <fcntl.h>
#include <unistd.h>

#include "fuzz_support.h"
#include "platform/printing/face_cache.h"

using namespace tavro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUpOnce();
  const std::string file = std::filesystem::current_path().string() + "/cache/tavro/faces";
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return 0;
  const bool written = ::write(fd, data, size) == static_cast<ssize_t>(size);
  ::close(fd);
  if (!written) return 0;
  printing::FaceCache cache(file, {});
  for (const char* key : {"Courier New|", "Courier New|b", "ARIAL|i", ""}) (void)cache.find(key);
  cache.remember("Arial|", {"/nonexistent/face.ttf", 0, "Liberation Sans", 80, 0});
  (void)printing::FaceCache(file, {}).find("Arial|");
  return 0;
}
