// Symbologies built of narrow and wide elements print with a chosen wide:narrow ratio.
#pragma once

#include "platform/barcode/symbol.h"

#include <string_view>

namespace tavro::barcode {

// Half modules per wide element for the flag word: 4 (2:1), 5 (2.5:1) or 6 (3:1).
int wideHalves(unsigned flags);

// Reads a module row ('1' dark, '0' light, starting dark) in which every element is
// one module (narrow) or more (wide) and lays it out again with narrow elements of
// one module and wide ones of `wideHalves` half modules. Gives the dark runs and sets
// `widthHalves` to the row's new width.
Row relayElements(std::string_view modules, int wideHalves, int& widthHalves);

}  // namespace tavro::barcode
