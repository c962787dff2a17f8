// Built with -std=c++23 and the package's flags: the application's own level stays.
#include "tavro/runtime/value.h"

static_assert(__cplusplus > 202002L, "built as C++20 or older");

int main() { return tavro::Value(23).asNumber() == 23 ? 0 : 1; }
