// For tests: small picture files of each kind, written with the real encoders.
#pragma once

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace tavro::printing::testpictures {

// The PNG encoder runs twice here: once to measure the output and once to write it.
inline std::string png(int width, int height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // Widening width first makes the whole product a std::size_t. The row stride of 0 passed below
  // means tightly packed rows, so 3 bytes per pixel is exactly what the encoder reads.
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3, 0x40);
  png_alloc_size_t size = 0;
  // With a null buffer libpng writes nothing and only stores the byte count in size.
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
  std::string out(size, '\0');
  png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr);
  out.resize(size);
  return out;
}

inline std::string jpeg(int width, int height) {
  jpeg_compress_struct info{};
  jpeg_error_mgr err{};
  // The error manager must be in place before jpeg_create_compress, which already reports through
  // it.
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Starting from a null buffer, the library allocates the memory itself, so it has to be released
  // with free once the bytes are copied.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that field is set first.
  jpeg_set_defaults(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3, 0x80);
  // jpeg_write_scanlines advances next_scanline, which ends the loop; the same grey row serves for
  // the full height.
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // buffer and size are final only after jpeg_finish_compress.
  std::string out(reinterpret_cast<char*>(buffer), size);
  free(buffer);
  return out;
}

inline void put32(std::string& s, std::size_t at, std::uint32_t v) {
  // Lowest byte first: 54 is stored as 36 00 00 00 in hex. The string must already reach at + 4.
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A 24-bit Windows bitmap; the declared size may lie about the data that follows.
inline std::string bmp(int width, int height, int declaredWidth = 0, int declaredHeight = 0) {
  // Rows are padded to a multiple of 4 bytes: width 5 needs 15, and (15 + 3) & ~3 gives 16.
  int stride = (width * 3 + 3) & ~3;
  std::string s(54 + static_cast<std::size_t>(stride) * height, '\0');
  s[0] = 'B', s[1] = 'M';
  put32(s, 2, static_cast<std::uint32_t>(s.size()));
  put32(s, 10, 54);
  put32(s, 14, 40);
  // A declared size of 0 means the real one. Only the header changes; the pixel data keeps the
  // size worked out from width and height.
  put32(s, 18, static_cast<std::uint32_t>(declaredWidth ? declaredWidth : width));
  put32(s, 22, static_cast<std::uint32_t>(declaredHeight ? declaredHeight : height));
  s[26] = 1;
  s[28] = 24;
  for (std::size_t i = 54; i < s.size(); ++i) s[i] = static_cast<char>(0x7F);
  return s;
}

inline void write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace tavro::printing::testpictures
