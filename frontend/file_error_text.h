// Portuguese texts for the operating system's file-error codes.
#pragma once

#include <string>

#include "runtime/value.h"

namespace tavro {

// The text of the file-error table for a numeric code, "ERRO DESCONHECIDO" for any
// other code or value.
std::string FERROMSG(const Value& code);

}  // namespace tavro
