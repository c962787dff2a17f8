#pragma once

#include <string>
#include <string_view>

namespace tavro::engine {

// Every occurrence of `what` removed, scanning left to right without rescanning what
// the removal joins (so "[[B]B]" less "[B]" is "[B]").
std::string removeAll(std::string_view text, std::string_view what);

}  // namespace tavro::engine
