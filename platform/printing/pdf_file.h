// A PDF file written front to back into a file descriptor: numbered objects, streams
// (deflated), the cross-reference table and trailer. Only the byte offsets of the objects
// are kept, so a document of any length is written in constant memory per page.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/outcome/outcome.h"

namespace tavro::printing::pdf {

// Appends a number as PDF wants it: integers plain, others with at most three decimals.
void number(std::string& out, double value);
// One byte of a literal string, escaped where PDF would take it for syntax or change it
// (a lone carriage return reads as a line feed): written at `out`, one or two bytes,
// and their count given.
inline std::size_t stringByte(char* out, char byte) {
  if (byte == '\r') {
    out[0] = '\\', out[1] = 'r';
    return 2;
  }
  const bool escaped = byte == '(' || byte == ')' || byte == '\\';
  if (escaped) out[0] = '\\';
  out[escaped] = byte;
  return 1 + escaped;
}
// The same, appended.
inline void stringByte(std::string& out, char byte) {
  char bytes[2];
  out.append(bytes, stringByte(bytes, byte));
}

class PdfFile {
 public:
  explicit PdfFile(int fd);
  ~PdfFile();
  PdfFile(const PdfFile&) = delete;
  PdfFile& operator=(const PdfFile&) = delete;

  int reserve();  // a new object number, written later with begin()
  void begin(int id);
  void end();
  void put(std::string_view bytes);
  // A whole stream object; `dict` holds the entries beyond /Length and /Filter.
  void stream(int id, std::string_view dict, std::string_view data, bool deflate = true);
  // Writes the cross-reference table and the trailer, then everything still buffered;
  // a failure is the first write that failed.
  Status finish(int root, int info = 0);  // info 0: no document information

 private:
  bool flush();
  bool deflate(std::string_view data);  // into deflated_

  struct Deflater;

  int fd_;
  std::size_t written_ = 0;
  std::vector<std::size_t> offsets_{0};  // by object number; 0: never written
  std::string buffer_;
  std::string deflated_;
  std::unique_ptr<Deflater> deflater_;  // one stream for every object, reset between them
  std::optional<Error> failed_;  // the first write that failed; later ones are skipped
};

}  // namespace tavro::printing::pdf
