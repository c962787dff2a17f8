// What a finished document became once a printer took it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/fs/file_stamp.h"

namespace tavro::printing {

struct Delivery {
  std::string written;  // the file the built-in PDF printer wrote (the file system's bytes); "" for a queue
  std::optional<fs::FileStamp> stamp;  // that file as it was written, from its own descriptor
  int copies = 1;       // the copies the document itself asks a viewer to print
};

// What the user is told of a written document: "documento gravado em PATH", and how many
// copies it asks for when more than one.
std::string deliveryText(const Delivery& delivery);

// Told of a document the built-in PDF printer wrote.
using DocumentWritten = std::function<void(const Delivery& delivery)>;

}  // namespace tavro::printing
