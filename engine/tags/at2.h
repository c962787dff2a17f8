#pragma once

#include <string_view>

namespace tavro::engine {

// Position of `needle` in the slice of `text` that begins at character `start`
// (counting from 1) and is `length` characters long, counted from the slice's start;
// 0 when it does not occur. A start below 1 means 1 and a length below 1 the whole
// text; a slice running past the end of the text ends there. An empty needle gives 0.
long at2(std::string_view needle, std::string_view text, long start = 0, long length = 0);

}  // namespace tavro::engine
