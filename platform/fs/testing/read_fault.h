// Test seam of the file layer: a read that fails part way through a file.
#pragma once

#include <cstdint>
#include <string>

namespace tavro::fs {

// Makes reads of files whose path ends with `suffix` fail with `error` once
// `afterBytes` bytes have been read from them. An empty suffix clears it.
void injectReadFault(std::string suffix, std::uint64_t afterBytes, int error);

}  // namespace tavro::fs
