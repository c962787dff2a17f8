/*
 * Wraps positioned file transfers so that a system error or a read that ends early comes back as a
 * Status naming the path.
 */
#include "platform/dbf/io.h"

#include "platform/fs/file.h"
#include "platform/fs/retried_io.h"

namespace tavro::dbf {

Status readAt(int fd, std::uint64_t offset, char* buffer, std::size_t size,
              const std::string& path) {
  // A non-zero injected fault takes the place of the read: the file isn't touched and the fault is
  // reported like a real error.
  fs::IoCount got{0, fs::injectedReadFault(path, offset, offset + size)};
  if (!got.error) got = fs::readFullAt(fd, buffer, size, offset);
  if (got.error) return Error::system(got.error, "n\xC6o foi poss\xA1vel ler", path);
  if (got.bytes < size) return Error::corrupt(path, "a tabela termina antes do \xA3ltimo registro");
  return {};
}

Status writeAt(int fd, std::uint64_t offset, std::string_view bytes,
               const std::string& path) {
  fs::IoCount put = fs::writeAllAt(fd, bytes.data(), bytes.size(), offset);
  if (put.error) return Error::system(put.error, "n\xC6o foi poss\xA1vel gravar", path);
  return {};
}

}  // namespace tavro::dbf
