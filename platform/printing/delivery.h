// What a finished document became once a printer took it.
#pragma once

#include <string>

namespace tavro::printing {

struct Delivery {
  std::string written;  // the file the built-in PDF printer wrote (code page 850); "" for a queue
};

}  // namespace tavro::printing
