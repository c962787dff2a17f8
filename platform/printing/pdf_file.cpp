/*
 * Collects PDF bytes in a buffer and drains it to a file descriptor front to back, so an object's
 * offset is what has been written plus what is still buffered. Callers reserve a number, write the
 * object under it, and call finish last, which turns the recorded offsets into the cross-reference
 * table. The first failed write is kept: later puts return at once and finish reports that error.
 */
#include "platform/printing/pdf_file.h"

#include <unistd.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/fs/retried_io.h"

namespace tavro::printing::pdf {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;

void integer(std::string& out, unsigned long long v) {
  char digits[24];
  int n = 0;
  // Digits come out lowest first and are appended backwards; the do loop runs once even for zero,
  // which gives "0".
  do digits[n++] = static_cast<char>('0' + v % 10), v /= 10;
  while (v);
  while (n) out += digits[--n];
}

}  // namespace

void number(std::string& out, double value) {
  if (!std::isfinite(value)) value = 0;
  // The clamp keeps the product below at 1e15 or less, so llround cannot overflow a long long.
  value = std::fmax(-1e12, std::fmin(1e12, value));
  long long thousandths = std::llround(value * 1000);
  // The sign is tested after rounding, so -1e-9 becomes 0 thousandths and prints "0", not "-0".
  if (thousandths < 0) out += '-', thousandths = -thousandths;
  integer(out, static_cast<unsigned long long>(thousandths / 1000));
  int fraction = static_cast<int>(thousandths % 1000);
  if (!fraction) return;
  out += '.';
  // Stops once nothing is left, which drops trailing zeros: 120 thousandths give "12", while 5
  // give "005".
  for (int unit = 100; fraction; unit /= 10) {
    out += static_cast<char>('0' + fraction / unit);
    fraction %= unit;
  }
}

// The fastest level: content streams of text shrink about as well at any level. A reset
// stream packs exactly as a new one would, without a new window for every page.
struct PdfFile::Deflater {
  z_stream z{};
  bool ready = false;
  Deflater() { ready = deflateInit(&z, 1) == Z_OK; }
  ~Deflater() {
    if (ready) deflateEnd(&z);
  }
};

PdfFile::PdfFile(int fd) : fd_(fd) {
  buffer_.reserve(kBufferSize);
  put("%PDF-1.5\n%\xE2\xE3\xCF\xD3\n");
}

PdfFile::~PdfFile() = default;

bool PdfFile::deflate(std::string_view data) {
  if (!deflater_) deflater_ = std::make_unique<Deflater>();
  z_stream& z = deflater_->z;
  if (!deflater_->ready || deflateReset(&z) != Z_OK) return false;
  // Room for the worst case at this size, so a single Z_FINISH call can complete the stream.
  deflated_.resize(deflateBound(&z, static_cast<uLong>(data.size())));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(deflated_.data());
  z.avail_out = static_cast<uInt>(deflated_.size());
  if (::deflate(&z, Z_FINISH) != Z_STREAM_END) return false;
  deflated_.resize(z.total_out);
  return true;
}

int PdfFile::reserve() {
  offsets_.push_back(0);
  return static_cast<int>(offsets_.size() - 1);
}

void PdfFile::begin(int id) {
  // Taken before the header is put. A flush moves bytes from one term to the other and leaves the
  // sum unchanged.
  if (id > 0 && static_cast<std::size_t>(id) < offsets_.size()) offsets_[id] = written_ + buffer_.size();
  std::string head;
  integer(head, static_cast<unsigned>(id));
  head += " 0 obj\n";
  put(head);
}

void PdfFile::end() { put("\nendobj\n"); }

void PdfFile::put(std::string_view bytes) {
  if (failed_) return;
  if (buffer_.size() + bytes.size() > kBufferSize && !flush()) return;
  if (bytes.size() >= kBufferSize) {
    // Nothing is lost by the assignment: any earlier bytes together with this piece exceeded the
    // limit and were flushed above.
    buffer_ = bytes;
    flush();
    return;
  }
  buffer_.append(bytes);
}

void PdfFile::stream(int id, std::string_view dict, std::string_view data, bool deflate) {
  // A stream too long for one pass of the packer goes in as it is.
  deflate = deflate && !data.empty() && data.size() <= std::numeric_limits<uInt>::max() / 2 && this->deflate(data);
  // The view points into deflated_, and /Length below must count these packed bytes.
  if (deflate) data = deflated_;
  std::string head = "<< /Length ";
  integer(head, data.size());
  if (deflate) head += " /Filter /FlateDecode";
  head += ' ';
  head += dict;
  head += " >>\nstream\n";
  begin(id);
  put(head);
  put(data);
  put("\nendstream");
  end();
}

Status PdfFile::finish(int root, int info) {
  std::size_t xref = written_ + buffer_.size();
  std::string part = "xref\n0 ";
  integer(part, offsets_.size());
  part += "\n0000000000 65535 f \n";
  put(part);
  // Entry by entry: the table of a long document is never held whole.
  for (std::size_t id = 1; id < offsets_.size(); ++id) {
    char entry[24];
    // Ten digits, five digits, a letter and the separators make the 20 bytes an entry must have. A
    // number reserved but not begun is listed as free.
    std::snprintf(entry, sizeof entry, "%010zu %05d %c \n", offsets_[id], offsets_[id] ? 0 : 65535,
                  offsets_[id] ? 'n' : 'f');
    put(entry);
  }
  part = "trailer\n<< /Size ";
  integer(part, offsets_.size());
  part += " /Root ";
  integer(part, static_cast<unsigned>(root));
  part += " 0 R";
  if (info > 0) {
    part += " /Info ";
    integer(part, static_cast<unsigned>(info));
    part += " 0 R";
  }
  part += " >>\nstartxref\n";
  integer(part, xref);
  part += "\n%%EOF\n";
  put(part);
  if (!flush()) return *failed_;
  return {};
}

bool PdfFile::flush() {
  if (!failed_) {
    fs::IoCount put = fs::writeAll(fd_, buffer_.data(), buffer_.size());
    if (put.error) failed_ = Error::system(put.error, "falha ao gravar o documento");
    written_ += put.bytes;
  }
  // Emptied after a failure too, so the buffer does not keep what can no longer be written.
  buffer_.clear();
  return !failed_;
}

}  // namespace tavro::printing::pdf
