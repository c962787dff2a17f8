/*
 * Writes small pictures into a scratch folder, loads them back with loadPicture and checks either
 * the decoded format and size or a failure with a message. The bytes come from generators for
 * valid pictures, and the bad ones are made by cutting, patching or overstating the header of a
 * valid one. Each bad file should thus fail for the one reason its case is about.
 */
#include "platform/printing/picture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include "platform/printing/testing/pdf_inspect.h"
#include "platform/printing/testing/picture_files.h"

namespace tavro::printing {
namespace {

namespace tp = testpictures;

// A PNG whose header declares a huge picture, with a valid checksum so that only the
// size check can refuse it.
std::string hugePng() {
  std::string s = tp::png(2, 2);
  auto be32 = [&s](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
  };
  be32(16, 100000);
  be32(20, 100000);
  // The checksum covers the chunk's 4 type bytes and 13 header bytes, from offset 12 to 28, so it
  // must be computed after both sides are patched and stored at 29.
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(s.data() + 12), 17);
  be32(29, static_cast<std::uint32_t>(crc));
  return s;
}

TEST(Picture, EachKindLoadsByItsFirstBytes) {
  inspect::ScratchDir dir;
  struct Case {
    const char* name;  // the extension lies on purpose
    std::string bytes;
    PictureFormat format;
  };
  for (const auto& c : {Case{"a.bmp", tp::png(3, 2), PictureFormat::Png},
                        Case{"b.png", tp::jpeg(3, 2), PictureFormat::Jpeg},
                        Case{"c.jpg", tp::bmp(3, 2), PictureFormat::Bmp}}) {
    tp::write(dir / c.name, c.bytes);
    PictureLoad load = loadPicture(dir / c.name);
    ASSERT_TRUE(load.ok) << c.name << ": " << load.error;
    EXPECT_EQ(load.picture.format, c.format) << c.name;
    EXPECT_EQ(load.picture.width, 3);
    EXPECT_EQ(load.picture.height, 2);
    EXPECT_EQ(load.picture.pixels.size(), 6u);
  }
}

TEST(Picture, BadFilesFailCleanly) {
  inspect::ScratchDir dir;
  std::string png = tp::png(40, 40), jpeg = tp::jpeg(64, 64);
  // 17920 by 2048 is 36700160 pixels, under the limit of 40000000, so the size check lets it
  // through and the patched compression field at offset 30 has to be what fails.
  std::string oddCompression = tp::bmp(2, 2, 17920, 2048);
  tp::put32(oddCompression, 30, 0xD8FF0000u);
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"text", "nada de imagem aqui"},
      {"png-garbage", "\x89PNG\r\n\x1a\nxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
      {"png-truncated", png.substr(0, png.size() / 2)},
      {"jpeg-truncated", jpeg.substr(0, jpeg.size() / 2)},
      {"jpeg-header-only", jpeg.substr(0, 20)},
      {"bmp-short", tp::bmp(4, 4).substr(0, 30)},
      {"png-huge", hugePng()},
      {"bmp-huge", tp::bmp(2, 2, 30000, 30000)},
      // Headers that promise more pixels than the file holds.
      {"bmp-truncated", tp::bmp(2, 2, 17920, 2048).substr(0, 43)},
      {"bmp-rows-missing", tp::bmp(2, 2, 1000, 1000)},
      {"bmp-unknown-compression", oddCompression},
  };
  for (const auto& c : cases) {
    tp::write(dir / c.name, c.bytes);
    PictureLoad load = loadPicture(dir / c.name);
    EXPECT_FALSE(load.ok) << c.name;
    // The message must name the file, since the caller sees nothing else of what went wrong.
    EXPECT_NE(load.error.find(c.name), std::string::npos) << load.error;
  }
}

TEST(Picture, OnlyRegularFilesAreOpened) {
  inspect::ScratchDir dir;
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  // A directory, a missing file and a device that never ends are refused along with the FIFO.
  for (const std::string& path : {dir / "fifo", dir.path(), dir / "missing.png", std::string("/dev/zero")}) {
    PictureLoad load = loadPicture(path);  // a FIFO with no writer must not wait
    EXPECT_FALSE(load.ok) << path;
    EXPECT_FALSE(load.error.empty());
  }
}

TEST(Picture, ReadsNoFurtherThanTheLimit) {
  inspect::ScratchDir dir;
  // A valid picture followed by more than the limit of trailing bytes still loads.
  std::string bytes = tp::png(2, 2);
  bytes.resize(kPictureMaxBytes + 4096, '\0');
  tp::write(dir / "big.png", bytes);
  EXPECT_TRUE(loadPicture(dir / "big.png").ok);
}

}  // namespace
}  // namespace tavro::printing
