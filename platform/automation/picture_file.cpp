/*
 * Tells whether a picture can be used by reading its first bytes and comparing them with the
 * signatures of four formats, whatever the file's extension; an empty result means it is accepted.
 */
#include "platform/automation/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/fs/retried_io.h"

namespace tavro::automation {

std::optional<std::string> pictureProblem(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::string("Figura n\xC6o encontrada ou sem acesso");
  struct stat st{};
  unsigned char head[8] = {};
  ssize_t got = -1;
  // got stays -1 for a folder or device, which is then reported as unreadable.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) got = fs::readSome(fd, head, sizeof head);
  ::close(fd);
  if (got < 0) return std::string("Figura ileg\xA1vel");
  // Testing the length first keeps a short or empty file from matching.
  bool png = got >= 8 && std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0;
  bool jpeg = got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
  bool gif = got >= 6 && (std::memcmp(head, "GIF87a", 6) == 0 || std::memcmp(head, "GIF89a", 6) == 0);
  bool bmp = got >= 2 && head[0] == 'B' && head[1] == 'M';
  if (!png && !jpeg && !gif && !bmp) return std::string("Figura em formato n\xC6o aceito (PNG, JPEG, GIF, BMP)");
  return std::nullopt;
}

}  // namespace tavro::automation
