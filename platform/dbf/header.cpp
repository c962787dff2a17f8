/*
 * Translates between the bytes of a table header and the Header structure, and checks field lists.
 * For a new table the order is validateFields(), then measure(), then buildHeader(), since each
 * relies on what the one before has established. For an existing file parseHeader() does its own
 * checks against the real file size before the lengths are used. Numbers are stored lowest byte
 * first, whatever the machine's own order.
 */
#include "platform/dbf/header.h"

#include <ctime>
#include <set>

#include "platform/codepage/cp850.h"

namespace tavro::dbf {
namespace {

std::uint32_t get32(const std::string& b, std::size_t at) {
  // Going through unsigned char stops bytes above 0x7F from being sign-extended over the higher
  // ones. Bytes 01 02 00 00 give 513.
  auto u = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])); };
  return u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24;
}

std::uint16_t get16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}

void put32(std::string& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void put16(std::string& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}

bool knownType(char t) { return t == 'C' || t == 'N' || t == 'L' || t == 'D'; }

// Returns an empty string when the width is fine, otherwise the reason.
std::string checkLength(const Field& f) {
  switch (f.type) {
    case FieldType::Character:
      if (f.length < 1 || f.length > 254) return "character width must be 1 to 254";
      break;
    case FieldType::Numeric:
      if (f.length < 1 || f.length > 20) return "numeric width must be 1 to 20";
      // Decimals need room for the point and one digit before it, so a width of 5 takes at most 3.
      if (f.decimals > 0 && f.decimals + 2 > f.length) return "too many decimals for the width";
      break;
    case FieldType::Logical:
      if (f.length != 1) return "logical width must be 1";
      break;
    case FieldType::Date:
      if (f.length != 8) return "date width must be 8";
      break;
  }
  return "";
}

}  // namespace

// Works in place and stops at the first bad field, so after a failure the fields before it are
// already changed.
fs::Status validateFields(std::vector<Field>& fields) {
  if (fields.empty()) return fs::Status::invalid("a table needs at least one field");
  std::set<std::string> seen;
  std::uint32_t offset = 0;
  for (Field& f : fields) {
    f.name = cp850::upper(f.name);
    bool good = !f.name.empty() && f.name.size() <= 10 && f.name[0] >= 'A' && f.name[0] <= 'Z';
    for (char c : f.name)
      good = good && ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
    if (!good) return fs::Status::invalid("bad field name \"" + f.name + "\"");
    // Names are in upper case by now, so "name" and "NAME" count as duplicates.
    if (!seen.insert(f.name).second)
      return fs::Status::invalid("field name \"" + f.name + "\" given twice");
    if (!knownType(static_cast<char>(f.type)))
      return fs::Status::invalid("field " + f.name + ": unsupported type");
    if (std::string why = checkLength(f); !why.empty())
      return fs::Status::invalid("field " + f.name + ": " + why);
    if (f.type != FieldType::Numeric) f.decimals = 0;
    f.offset = offset;
    offset += f.length;
  }
  // Both lengths are stored in 16 bits. The extra byte is the end mark in the header and the
  // deletion flag in the record.
  if (kPrefixLength + 32 * fields.size() + 1 > 0xFFFF || offset + 1 > 0xFFFF)
    return fs::Status::invalid("too many fields for one table");
  return {};
}

// The casts lose nothing only because validateFields() has bounded both sums. Fields of 4 and 3
// bytes give a header of 32 + 64 + 1 = 97 and a record of 8.
void measure(Header& header) {
  header.headerLength = static_cast<std::uint16_t>(kPrefixLength + 32 * header.fields.size() + 1);
  std::uint32_t length = 1;
  for (const Field& f : header.fields) length += f.length;
  header.recordLength = static_cast<std::uint16_t>(length);
}

// Fills header as it goes, so its contents are meaningful only when the status is good.
fs::Status parseHeader(const std::string& bytes, std::uint64_t fileSize,
                       const std::string& path, Header& header) {
  if (bytes.size() < kPrefixLength) return fs::Status::corrupt(path, "too short for a table header");
  unsigned char version = static_cast<unsigned char>(bytes[0]);
  // Only the low three bits are compared, so 0x83 passes as well as 0x03.
  if ((version & 0x07) != kVersion)
    return fs::Status::corrupt(path, "not a dBASE III table (version byte " +
                                         std::to_string(version) + ")");
  header.count = get32(bytes, 4);
  header.headerLength = get16(bytes, 8);
  header.recordLength = get16(bytes, 10);
  // Everything below indexes bytes up to headerLength, and this check is what keeps those reads
  // inside the string.
  if (header.headerLength < kPrefixLength + 1 || header.headerLength > fileSize ||
      bytes.size() < header.headerLength)
    return fs::Status::corrupt(path, "header length does not fit the file");

  header.fields.clear();
  std::uint32_t offset = 0;
  std::size_t at = kPrefixLength;
  for (;; at += 32) {
    if (at >= header.headerLength) return fs::Status::corrupt(path, "field list has no end mark");
    if (bytes[at] == '\r') break;
    // A descriptor may end exactly at the header's end; the next turn then reports the missing end
    // mark.
    if (at + 32 > header.headerLength) return fs::Status::corrupt(path, "field list overruns the header");
    Field f;
    // A name fills its 11 bytes or stops at a null; padding spaces are dropped too.
    std::size_t nameEnd = 0;
    while (nameEnd < 11 && bytes[at + nameEnd] != '\0') ++nameEnd;
    f.name.assign(bytes, at, nameEnd);
    while (!f.name.empty() && f.name.back() == ' ') f.name.pop_back();
    char type = bytes[at + 11];
    f.type = static_cast<FieldType>(type);
    f.length = static_cast<std::uint8_t>(bytes[at + 16]);
    f.decimals = static_cast<std::uint8_t>(bytes[at + 17]);
    if (f.name.empty()) return fs::Status::corrupt(path, "a field has no name");
    if (!knownType(type))
      return fs::Status::corrupt(path, "field " + f.name + " has unsupported type '" +
                                           std::string(1, type) + "'");
    if (f.length == 0) return fs::Status::corrupt(path, "field " + f.name + " has width 0");
    f.offset = offset;
    offset += f.length;
    header.fields.push_back(std::move(f));
  }
  if (header.fields.empty()) return fs::Status::corrupt(path, "table has no fields");
  // The extra byte is the deletion flag.
  if (offset + 1 != header.recordLength)
    return fs::Status::corrupt(path, "record length does not match the fields");
  // Multiplied in 64 bits, as a large count times the record length can exceed 32. Bytes beyond
  // the last record are accepted.
  std::uint64_t needed = header.headerLength +
                         static_cast<std::uint64_t>(header.count) * header.recordLength;
  if (needed > fileSize)
    return fs::Status::corrupt(path, "truncated: the header counts " +
                                         std::to_string(header.count) +
                                         " records, the file holds fewer");
  return {};
}

std::string buildPrefix(const Header& header) {
  std::string b(kPrefixLength, '\0');
  b[0] = static_cast<char>(kVersion);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Kept to one byte: 2024 is stored as 124.
  b[1] = static_cast<char>(local.tm_year % 256);  // years since 1900
  b[2] = static_cast<char>(local.tm_mon + 1);
  b[3] = static_cast<char>(local.tm_mday);
  put32(b, 4, header.count);
  put16(b, 8, header.headerLength);
  put16(b, 10, header.recordLength);
  return b;
}

std::string buildHeader(const Header& header) {
  std::string b = buildPrefix(header);
  for (const Field& f : header.fields) {
    std::string d(32, '\0');
    // Overwrites the start of the zero-filled descriptor without changing its size. A validated
    // name has at most 10 characters, so a null always follows it before the type at 11.
    d.replace(0, f.name.size(), f.name);
    d[11] = static_cast<char>(f.type);
    d[16] = static_cast<char>(f.length);
    d[17] = static_cast<char>(f.decimals);
    b += d;
  }
  b += '\r';
  return b;
}

}  // namespace tavro::dbf
