// Code page 850: the byte encoding of every text the system handles.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavro::cp850 {

// The Unicode character a byte stands for; control bytes give their display glyphs
// (0x01 is U+263A, 0x1E U+25B2, ...), so nothing raw ever reaches a terminal or page.
char32_t toUnicode(unsigned char byte);
// The byte for a Unicode character, or `fallback` when code page 850 has none.
unsigned char fromUnicode(char32_t cp, unsigned char fallback = '?');

std::string toUtf8(std::string_view bytes);
// The same for data handed to another program (a cell value): control bytes stay the
// same Unicode controls (a tab stays U+0009, DEL U+007F), as no screen shows them here.
std::string dataToUtf8(std::string_view bytes);
// Characters outside code page 850 become `fallback`; malformed UTF-8 bytes too.
std::string fromUtf8(std::string_view utf8, unsigned char fallback = '?');

// The characters of well-formed UTF-8 (no overlong form, surrogate or code point past
// U+10FFFF), nothing when the bytes are not.
std::optional<std::u32string> decodeUtf8(std::string_view bytes);

// File names are the file system's bytes, UTF-8 on Linux. Among the system's texts a
// name shows its characters when it is valid UTF-8 (those outside code page 850 as "?"),
// else its bytes as they stand (a name typed on the console is code page 850).
std::string shownFileName(std::string_view name);
// The same name for a reader of UTF-8 (a print queue, a PDF reader).
std::string fileNameUtf8(std::string_view name);
// A name in upper case by the rules of upper(): a UTF-8 name character by character (it
// stays UTF-8), any other byte by byte.
std::string upperFileName(std::string_view name);

// Letter case with the Portuguese rules (accented letters included).
unsigned char upper(unsigned char byte);
unsigned char lower(unsigned char byte);
std::string upper(std::string_view text);
std::string lower(std::string_view text);

}  // namespace tavro::cp850
