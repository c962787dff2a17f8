// First-letter selection shared by the widgets.
#pragma once

#include "platform/codepage/cp850.h"

namespace tavro::console {

// Whether a key is the typed character `c`, without letter case.
inline bool sameLetter(int key, unsigned char c) {
  return key >= 32 && key <= 255 && cp850::upper(static_cast<unsigned char>(key)) == cp850::upper(c);
}

}  // namespace tavro::console
