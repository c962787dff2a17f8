// The dBASE III file header: parsing with every length checked, and writing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dbf/field.h"
#include "platform/outcome/outcome.h"

namespace tavro::dbf {

inline constexpr unsigned char kVersion = 0x03;
inline constexpr char kEndOfFile = 0x1A;
inline constexpr std::size_t kPrefixLength = 32;  // fixed part before the descriptors

struct Header {
  std::uint32_t count = 0;
  std::uint16_t headerLength = 0;
  std::uint16_t recordLength = 0;
  std::vector<Field> fields;
};

// Checks names, types, lengths and sizes; sets offsets; names become upper case.
Status validateFields(std::vector<Field>& fields);
// `bytes` holds the first headerLength bytes (or all, if the file is shorter).
Status parseHeader(const std::string& bytes, std::uint64_t fileSize,
                   const std::string& path, Header& header);
// The fixed part alone (count and date), then the fixed part with descriptors.
std::string buildPrefix(const Header& header);
std::string buildHeader(const Header& header);
// Header and record lengths for validated fields.
void measure(Header& header);

}  // namespace tavro::dbf
