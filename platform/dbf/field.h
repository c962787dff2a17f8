// Field descriptors of a dBASE III table.
#pragma once

#include <cstdint>
#include <string>

namespace tavro::dbf {

enum class FieldType : char { Character = 'C', Numeric = 'N', Logical = 'L', Date = 'D' };

struct Field {
  std::string name;  // up to 10 characters; looked up without regard to letter case
  FieldType type = FieldType::Character;
  std::uint8_t length = 1;    // C 1-254, N 1-20, L 1, D 8
  std::uint8_t decimals = 0;  // N only
  std::uint32_t offset = 0;   // within the record, after the deletion flag (set by the table)
};

}  // namespace tavro::dbf
