// Makes the demonstration program's data files in a folder:
//   tavro-demo-data FOLDER
#include <cstdio>

#include "demo/data/demo_files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  std::string failure = tavro::demo::data::writeDemoData(argv[1]);
  if (!failure.empty()) {
    std::fprintf(stderr, "tavro-demo-data: %s\n", failure.c_str());
    return 1;
  }
  return 0;
}
