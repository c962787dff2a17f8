/*
 * Reads a PNG, JPEG or BMP file into an Image of 32-bit pixels with alpha in the top byte and
 * colours already multiplied by it. loadImage reads the bytes of a regular file, and decodeImage
 * picks the decoder from the first bytes, whatever the file is called. Each decoder checks the
 * declared size before it makes room for pixels, and gives back either a complete picture or an
 * error. Errors from decoding carry no path until loadImage adds it.
 */
#include "platform/printing/image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <jpeglib.h>
#include <png.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_MAX_DIMENSIONS 32767
// Makes the library's assertions do nothing, so that they cannot end the process. Like the other
// settings here, it must come before the include.
#define STBI_ASSERT(x) ((void)0)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>

#include "platform/fs/file.h"
#include "platform/fs/retried_io.h"
#pragma GCC diagnostic pop

namespace tavro::printing {
namespace {

// The path is added by loadImage.
Error unreadable(std::string why) { return Error::corrupt({}, std::move(why)); }
// Reported as invalid, not corrupt: the file may be sound and merely exceed the limits.
Error tooLarge(std::string why) { return Error::invalid(std::move(why)); }

// The sides are tested before their product, so only bounded numbers are multiplied. A negative
// int passed in turns into a huge value and is refused.
bool sizeAllowed(std::uint64_t width, std::uint64_t height) {
  return width > 0 && height > 0 && width <= kImageMaxSide && height <= kImageMaxSide &&
         width * height <= kImageMaxPixels;
}

// Adding 127 rounds to the nearest value: colour 200 at alpha 128 gives 25727 / 255, so 100. Alpha
// 255 leaves colours unchanged.
std::uint32_t premultiplied(unsigned r, unsigned g, unsigned b, unsigned a) {
  auto mul = [a](unsigned c) { return (c * a + 127) / 255; };
  return (a << 24) | (mul(r) << 16) | (mul(g) << 8) | mul(b);
}

// Needs width and height set already, and four bytes per pixel with no padding between rows.
void fromRgba(Image& picture, const unsigned char* rgba) {
  std::size_t count = static_cast<std::size_t>(picture.width) * picture.height;
  picture.pixels.resize(count);
  for (std::size_t i = 0; i < count; ++i, rgba += 4)
    picture.pixels[i] = premultiplied(rgba[0], rgba[1], rgba[2], rgba[3]);
}

Outcome<Image> decodePng(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    return unreadable(std::string("PNG ileg\xA1vel: ") + image.message);
  if (!sizeAllowed(image.width, image.height)) {
    png_image_free(&image);
    return tooLarge("PNG grande demais");
  }
  // Has to be set before PNG_IMAGE_SIZE, which works out the buffer size from the format.
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    std::string why = image.message;
    png_image_free(&image);
    return unreadable("PNG ileg\xA1vel: " + why);
  }
  Image picture;
  picture.format = ImageFormat::Png;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  fromRgba(picture, rgba.data());
  return picture;
}

struct JpegError {
  // Must stay the first member: the callbacks get a pointer to mgr and cast it to the whole
  // JpegError.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  bool corrupt = false;
};

// libjpeg does not expect this callback to return, and its default one exits the process. The jump
// lands in decodeJpeg's setjmp branch.
void jpegFail(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}
void jpegMessage(j_common_ptr info, int level) {
  // A negative level is a warning about damaged data, after which libjpeg would carry on with
  // made-up pixels. The flag lets decodeJpeg refuse such a picture.
  if (level < 0) reinterpret_cast<JpegError*>(info->err)->corrupt = true;
}

Outcome<Image> decodeJpeg(const std::string& bytes) {
  jpeg_decompress_struct info{};
  JpegError error{};
  info.err = jpeg_std_error(&error.mgr);
  error.mgr.error_exit = jpegFail;
  error.mgr.emit_message = jpegMessage;
  // Everything that longjmp may skip lives outside this frame's locals.
  auto held = std::make_unique<Image>();
  std::vector<unsigned char> row;
  // Comes before the first call that can fail, since jpegFail needs a place to jump to. info
  // starts zeroed, so destroying it works even if creating it failed.
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return unreadable("JPEG ileg\xA1vel");
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  jpeg_read_header(&info, TRUE);
  if (!sizeAllowed(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return tooLarge("JPEG grande demais");
  }
  // Takes effect only between reading the header and starting to decompress. Grey files then also
  // give the three bytes per pixel that row has room for.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  Image& picture = *held;
  picture.format = ImageFormat::Jpeg;
  picture.width = static_cast<int>(info.output_width);
  picture.height = static_cast<int>(info.output_height);
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  row.resize(static_cast<std::size_t>(picture.width) * 3);
  while (info.output_scanline < info.output_height && !error.corrupt) {
    unsigned char* rows[1] = {row.data()};
    // Taken before the read, which moves output_scanline on to the next row.
    std::size_t y = info.output_scanline;
    if (jpeg_read_scanlines(&info, rows, 1) != 1) break;
    std::uint32_t* out = &picture.pixels[y * picture.width];
    for (int x = 0; x < picture.width; ++x)
      out[x] = premultiplied(row[3 * x], row[3 * x + 1], row[3 * x + 2], 255);
  }
  bool whole = info.output_scanline == info.output_height && !error.corrupt;
  // Finishing with rows still unread is an error in libjpeg, so a partial picture goes straight to
  // destroy. Finishing can itself raise a warning, hence the second look at corrupt.
  if (whole) jpeg_finish_decompress(&info);
  whole = whole && !error.corrupt;
  jpeg_destroy_decompress(&info);
  if (!whole) return unreadable("JPEG incompleto ou corrompido");
  picture.jpeg = bytes;
  return std::move(picture);
}

// Bytes 36 00 (hex) give 54. The caller must have checked that at + size lies within the string;
// size is at most 4.
std::uint32_t littleEndian(const std::string& b, std::size_t at, int size) {
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

// Whether the file holds all the pixel rows its header declares, told from the header
// alone so that a short file costs nothing to refuse. Run-length rows have no fixed
// size: the decoder tells those apart; an unknown compression is no picture.
bool bmpHoldsItsPixels(const std::string& b) {
  // The short header's last field read here ends at byte 26, the long one's at 34, which explains
  // the two length checks.
  if (b.size() < 26) return false;
  const std::uint32_t offset = littleEndian(b, 10, 4);
  const std::uint32_t header = littleEndian(b, 14, 4);
  std::uint64_t width = 0, height = 0, bits = 0, compression = 0;
  if (header == 12) {
    width = littleEndian(b, 18, 2);
    height = littleEndian(b, 20, 2);
    bits = littleEndian(b, 24, 2);
  } else {
    if (b.size() < 34) return false;
    // The sides are signed, and a negative height means rows stored from the top down. Widening
    // before abs lets even the lowest 32-bit value be negated.
    width = static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(static_cast<std::int32_t>(littleEndian(b, 18, 4)))));
    height = static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(static_cast<std::int32_t>(littleEndian(b, 22, 4)))));
    bits = littleEndian(b, 28, 2);
    compression = littleEndian(b, 30, 4);
  }
  if (compression == 1 || compression == 2) return true;  // run-length rows
  // Values 3 and 6 only add colour masks; their rows are stored plain, so the size sum below holds
  // for them as well.
  if (compression != 0 && compression != 3 && compression != 6) return false;
  // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, which take 16 bytes.
  const std::uint64_t row = (width * bits + 31) / 32 * 4;
  return static_cast<std::uint64_t>(offset) + row * height <= b.size();
}

Outcome<Image> decodeBmp(const std::string& bytes) {
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return tooLarge("BMP grande demais");
  auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  int len = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  // Reads the header only, so both the size limits and the missing-rows check come before any
  // pixel memory is requested.
  if (!stbi_info_from_memory(data, len, &width, &height, &channels))
    return unreadable(std::string("BMP ileg\xA1vel: ") + stbi_failure_reason());
  if (!sizeAllowed(width, height)) return tooLarge("BMP grande demais");
  if (!bmpHoldsItsPixels(bytes)) return unreadable("BMP incompleto");
  // The final 4 asks for RGBA whatever the file holds, which is the layout fromRgba expects.
  stbi_uc* rgba = stbi_load_from_memory(data, len, &width, &height, &channels, 4);
  if (!rgba) return unreadable(std::string("BMP ileg\xA1vel: ") + stbi_failure_reason());
  Image picture;
  picture.format = ImageFormat::Bmp;
  picture.width = width;
  picture.height = height;
  fromRgba(picture, rgba);
  stbi_image_free(rgba);
  return picture;
}

}  // namespace

Outcome<Image> decodeImage(const std::string& bytes) {
  auto starts = [&bytes](const char* magic, std::size_t n) {
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
  };
  if (starts("BM", 2)) return decodeBmp(bytes);
  if (starts("\xFF\xD8\xFF", 3)) return decodeJpeg(bytes);
  if (starts("\x89PNG", 4)) return decodePng(bytes);
  return unreadable(bytes.empty() ? "arquivo vazio" : "formato de imagem desconhecido");
}

Outcome<Image> loadImage(const std::string& path) {
  // O_NONBLOCK: naming a FIFO must not wait for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Error::system(errno, "", path);
  struct stat st{};
  if (fstat(fd, &st) != 0) {
    // Saved first, because close may overwrite errno.
    const int err = errno;
    ::close(fd);
    return Error::system(err, "", path);
  }
  // Tested on the open descriptor, so the answer concerns the very file that is read, even if the
  // path is replaced meanwhile.
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return Error::refused("n\xC6o \x82 um arquivo comum", path);
  }
  std::string bytes;
  // At most kImageMaxBytes are read, and a negative size counts as 0.
  std::size_t want = std::min<std::size_t>(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)), kImageMaxBytes);
  bytes.resize(want);
  // A nonzero fault is taken as the result of the read, and the real read is skipped.
  fs::IoCount got{0, fs::injectedReadFault(path, 0, want)};
  if (!got.error) got = fs::readFull(fd, bytes.data(), want);
  ::close(fd);
  if (got.error) return Error::system(got.error, "n\xC6o foi poss\xA1vel ler", path);
  // The file may have shrunk since fstat, so only the bytes that arrived are decoded.
  bytes.resize(got.bytes);
  Outcome<Image> picture = decodeImage(bytes);
  if (picture) return picture;
  Error why = picture.error();
  why.path = path;
  return why;
}

}  // namespace tavro::printing
