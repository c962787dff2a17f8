// Shared by the fuzz targets: a quiet run-time and console, in a scratch folder of
// their own, set up once per process.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "console/console.h"
#include "runtime/error.h"

namespace tavro::fuzz {

inline std::string_view bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A headless console, no error box (a failure takes the default at once), and a fresh
// current folder for whatever scratch files a target makes, removed at exit.
inline void setUpOnce() {
  static const bool done = [] {
    static std::string folder = (std::filesystem::temp_directory_path() / "tavro-fuzz-XXXXXX").string();
    if (::mkdtemp(folder.data()) && ::chdir(folder.c_str()) == 0)
      std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
      });
    console::installHeadless();
    setErrorPresenter(nullptr);
    return true;
  }();
  (void)done;
}

}  // namespace tavro::fuzz
