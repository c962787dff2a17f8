// What a finished document became once a printer took it.
#pragma once

#include <optional>
#include <string>

#include "platform/fs/file_stamp.h"

namespace tavro::printing {

struct Delivery {
  std::string written;  // the file the built-in PDF printer wrote (code page 850); "" for a queue
  std::optional<fs::FileStamp> stamp;  // that file as it was written, from its own descriptor
};

}  // namespace tavro::printing
