// Positioned whole reads and writes on a table's descriptor.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/outcome/outcome.h"

namespace tavro::dbf {

// Reads exactly size bytes at offset; a short file is a Corrupt failure.
Status readAt(int fd, std::uint64_t offset, char* buffer, std::size_t size,
              const std::string& path);
Status writeAt(int fd, std::uint64_t offset, std::string_view bytes,
               const std::string& path);

}  // namespace tavro::dbf
