/*
 * Turns the start of a dBASE III file into a Header and back, and decides which field lists may
 * become a table. To write one, a caller runs validateFields, then measure, then buildHeader; the
 * order matters because measure narrows to 16 bits without a check of its own. To read one,
 * parseHeader takes the raw bytes and the file size and refuses lengths, fields or a record count
 * that disagree. Numbers are little-endian and moved byte by byte, so the host's byte order plays
 * no part.
 */
#include "platform/dbf/header.h"

#include <ctime>
#include <set>

#include "platform/codepage/cp850.h"

namespace tavro::dbf {
namespace {

// The cast through unsigned char stops sign extension: 0xF4 would otherwise widen to 0xFFFFFFF4
// and flood the higher bytes. Bytes 2C 01 00 00 give 44 + 256 = 300.
std::uint32_t get32(const std::string& b, std::size_t at) {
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

// Returns the reason for a refusal, or an empty string if the length suits the type. Decimals need
// room for the point and one digit before it: length 5 takes 3 decimals (9.999) but not 4.
std::string checkLength(const Field& f) {
  switch (f.type) {
    case FieldType::Character:
      if (f.length < 1 || f.length > 254) return "largura de caractere deve ser de 1 a 254";
      break;
    case FieldType::Numeric:
      if (f.length < 1 || f.length > 20) return "largura num\x82rica deve ser de 1 a 20";
      if (f.decimals > 0 && f.decimals + 2 > f.length) return "decimais demais para a largura";
      break;
    case FieldType::Logical:
      if (f.length != 1) return "largura l\xA2gica deve ser 1";
      break;
    case FieldType::Date:
      if (f.length != 8) return "largura de data deve ser 8";
      break;
  }
  return "";
}

}  // namespace

Status validateFields(std::vector<Field>& fields) {
  if (fields.empty()) return Error::invalid("a tabela precisa de pelo menos um campo");
  std::set<std::string> seen;
  std::uint32_t offset = 0;
  for (Field& f : fields) {
    // Upper case comes first, so lower-case names pass the A-Z test and names that differ only in
    // case count as repeated.
    f.name = cp850::upper(f.name);
    bool good = !f.name.empty() && f.name.size() <= 10 && f.name[0] >= 'A' && f.name[0] <= 'Z';
    for (char c : f.name)
      good = good && ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
    if (!good) return Error::invalid("nome de campo inv\xA0lido \"" + f.name + "\"");
    if (!seen.insert(f.name).second)
      return Error::invalid("nome de campo \"" + f.name + "\" repetido");
    if (!knownType(static_cast<char>(f.type)))
      return Error::invalid("campo " + f.name + ": tipo n\xC6o suportado");
    if (std::string why = checkLength(f); !why.empty())
      return Error::invalid("campo " + f.name + ": " + why);
    if (f.type != FieldType::Numeric) f.decimals = 0;
    f.offset = offset;
    offset += f.length;
  }
  // Both lengths are 16-bit in the header: 32 + 32 * n + 1 leaves room for 2046 fields, and a
  // record holds up to 65534 data bytes plus its flag.
  if (kPrefixLength + 32 * fields.size() + 1 > 0xFFFF || offset + 1 > 0xFFFF)
    return Error::invalid("campos demais para uma tabela");
  return {};
}

// Fields of 4 and 3 bytes give 32 + 64 + 1 = 97 for the header, end marker included, and 1 + 7 = 8
// for the record, deletion flag included.
void measure(Header& header) {
  header.headerLength = static_cast<std::uint16_t>(kPrefixLength + 32 * header.fields.size() + 1);
  std::uint32_t length = 1;
  for (const Field& f : header.fields) length += f.length;
  header.recordLength = static_cast<std::uint16_t>(length);
}

Status parseHeader(const std::string& bytes, std::uint64_t fileSize,
                   const std::string& path, Header& header) {
  // The literal is split after \x87 because a hex escape would take the following "a" as another
  // digit.
  if (bytes.size() < kPrefixLength) return Error::corrupt(path, "curto demais para um cabe\x87" "alho de tabela");
  unsigned char version = static_cast<unsigned char>(bytes[0]);
  if ((version & 0x07) != kVersion)
    return Error::corrupt(path, "n\xC6o \x82 uma tabela dBASE III (byte de vers\xC6o " +
                                         std::to_string(version) + ")");
  header.count = get32(bytes, 4);
  header.headerLength = get16(bytes, 8);
  header.recordLength = get16(bytes, 10);
  // From here on, every index below headerLength is valid in bytes, which the loop relies on.
  if (header.headerLength < kPrefixLength + 1 || header.headerLength > fileSize ||
      bytes.size() < header.headerLength)
    return Error::corrupt(path, "o tamanho do cabe\x87" "alho n\xC6o cabe no arquivo");

  header.fields.clear();
  std::uint32_t offset = 0;
  std::size_t at = kPrefixLength;
  for (;; at += 32) {
    if (at >= header.headerLength) return Error::corrupt(path, "a lista de campos n\xC6o tem marca de fim");
    if (bytes[at] == '\r') break;
    if (at + 32 > header.headerLength) return Error::corrupt(path, "a lista de campos ultrapassa o cabe\x87" "alho");
    Field f;
    std::size_t nameEnd = 0;
    while (nameEnd < 11 && bytes[at + nameEnd] != '\0') ++nameEnd;
    f.name.assign(bytes, at, nameEnd);
    while (!f.name.empty() && f.name.back() == ' ') f.name.pop_back();
    char type = bytes[at + 11];
    f.type = static_cast<FieldType>(type);
    f.length = static_cast<std::uint8_t>(bytes[at + 16]);
    f.decimals = static_cast<std::uint8_t>(bytes[at + 17]);
    if (f.name.empty()) return Error::corrupt(path, "um campo n\xC6o tem nome");
    if (!knownType(type))
      return Error::corrupt(path, "campo " + f.name + " tem tipo n\xC6o suportado '" +
                                           std::string(1, type) + "'");
    if (f.length == 0) return Error::corrupt(path, "campo " + f.name + " tem largura 0");
    f.offset = offset;
    offset += f.length;
    header.fields.push_back(std::move(f));
  }
  if (header.fields.empty()) return Error::corrupt(path, "a tabela n\xC6o tem campos");
  if (offset + 1 != header.recordLength)
    return Error::corrupt(path, "o tamanho do registro n\xC6o confere com os campos");
  // The product is taken in 64 bits so that a large count can't wrap. Bytes after the last record
  // are accepted.
  std::uint64_t needed = header.headerLength +
                         static_cast<std::uint64_t>(header.count) * header.recordLength;
  if (needed > fileSize)
    return Error::corrupt(path, "truncada: o cabe\x87" "alho conta " +
                                         std::to_string(header.count) +
                                         " registros, o arquivo tem menos");
  return {};
}

// Doesn't look at fields, so Table::flush() can pass a Header with only the count and lengths set.
std::string buildPrefix(const Header& header) {
  std::string b(kPrefixLength, '\0');
  b[0] = static_cast<char>(kVersion);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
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
    // A validated name has at most 10 characters, so byte 10 stays NUL and ends it for
    // parseHeader.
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
