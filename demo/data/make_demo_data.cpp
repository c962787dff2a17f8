// Makes the demonstration program's data files in a folder:
//   tavro-demo-data FOLDER
#include <cstdio>
#include <string>

#include "demo/data/demo_files.h"
#include "platform/codepage/cp850.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  tavro::Status written = tavro::demo::data::writeDemoData(argv[1]);
  if (!written) {
    std::string why = tavro::cp850::toUtf8(written.error().message());  // the terminal reads UTF-8
    std::fprintf(stderr, "tavro-demo-data: %s\n", why.c_str());
    return 1;
  }
  return 0;
}
