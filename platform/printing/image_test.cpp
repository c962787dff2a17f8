/*
 * Feeds loadImage and decodeImage sound, cut-short, oversized and unrecognised pictures, and
 * checks the picture or the failure that comes back. The bytes come from image_files, some patched
 * here, and are written to a fresh ScratchDir before loading, so that path, failure kind and
 * message can be compared with the file just written. The table tests pass the case name to their
 * assertions, so that a failing row can be told from its neighbours.
 */
#include "platform/printing/image.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cerrno>

#include "platform/fs/testing/read_fault.h"
#include "platform/outcome/testing/succeeded.h"
#include "platform/printing/testing/pdf_inspect.h"
#include "platform/printing/testing/image_files.h"

namespace tavro::printing {
namespace {

namespace tp = image_files;

// A PNG whose header declares a huge picture, with a valid checksum so that only the
// size check can refuse it.
std::string hugePng() {
  // A PNG has 8 bytes of signature, then the IHDR chunk: length at 8, type at 12, width at 16,
  // height at 20, checksum at 29. The picture is built small and then patched, so its pixel data
  // still belongs to 2 by 2.
  std::string s = tp::png(2, 2);
  auto be32 = [&s](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
  };
  be32(16, 100000);
  be32(20, 100000);
  // The checksum covers the chunk's type and its 13 data bytes, 12 to 28, so it is computed after
  // both sizes are in place. At 100000 a side the picture breaks both kImageMaxSide and
  // kImageMaxPixels.
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(s.data() + 12), 17);
  be32(29, static_cast<std::uint32_t>(crc));
  return s;
}

TEST(Image, EachKindLoadsByItsFirstBytes) {
  inspect::ScratchDir dir;
  struct Case {
    const char* name;  // the extension lies on purpose
    std::string bytes;
    ImageFormat format;
  };
  for (const auto& c : {Case{"a.bmp", tp::png(3, 2), ImageFormat::Png},
                        Case{"b.png", tp::jpeg(3, 2), ImageFormat::Jpeg},
                        Case{"c.jpg", tp::bmp(3, 2), ImageFormat::Bmp}}) {
    tp::write(dir / c.name, c.bytes);
    Outcome<Image> picture = loadImage(dir / c.name);
    ASSERT_TRUE(succeeded(picture)) << c.name;
    EXPECT_EQ(picture.value().format, c.format) << c.name;
    EXPECT_EQ(picture.value().width, 3);
    EXPECT_EQ(picture.value().height, 2);
    EXPECT_EQ(picture.value().pixels.size(), 6u);
  }
}

TEST(Image, BadFilesFailCleanly) {
  inspect::ScratchDir dir;
  std::string png = tp::png(40, 40), jpeg = tp::jpeg(64, 64);
  std::string oddCompression = tp::bmp(2, 2, 17920, 2048);
  // Offset 30 is the compression field: 14 bytes of file header, then 16 into the info header. The
  // declared 17920 by 2048 makes 36700160 pixels, under the limit of 40000000, so the size check
  // does not get in first.
  tp::put32(oddCompression, 30, 0xD8FF0000u);
  struct Case {
    const char* name;
    std::string bytes;
  };
  // In bmp-huge both sides of 30000 stay under kImageMaxSide, so it is the pixel count of
  // 900000000 that breaks a limit.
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
    Outcome<Image> picture = loadImage(dir / c.name);
    ASSERT_FALSE(picture.ok()) << c.name;
    EXPECT_EQ(picture.error().path, dir / c.name);
    EXPECT_NE(picture.error().message().find(c.name), std::string::npos) << picture.error().message();
  }
}

TEST(Image, OnlyRegularFilesAreOpened) {
  inspect::ScratchDir dir;
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero has no end to
  // read up to, so neither may be treated like a plain file.
  for (const std::string& path : {dir / "fifo", dir.path(), dir / "missing.png", std::string("/dev/zero")}) {
    Outcome<Image> picture = loadImage(path);  // a FIFO with no writer must not wait
    ASSERT_FALSE(picture.ok()) << path;
    EXPECT_EQ(picture.error().path, path);
  }
}

TEST(Image, ReadsNoFurtherThanTheLimit) {
  inspect::ScratchDir dir;
  // A valid picture followed by more than the limit of trailing bytes still loads.
  std::string bytes = tp::png(2, 2);
  // The file is 4096 bytes longer than the reader takes in, but the whole PNG stands at its start,
  // within the part that is read.
  bytes.resize(kImageMaxBytes + 4096, '\0');
  tp::write(dir / "big.png", bytes);
  EXPECT_TRUE(succeeded(loadImage(dir / "big.png")));
}

// What a failure says, and of which kind it is: the file's own name first, then the
// system's words (or the operating system's reason).
TEST(Image, FailuresSayWhatWentWrong) {
  inspect::ScratchDir dir;
  std::string jpeg = tp::jpeg(64, 64);
  struct Case {
    const char* name;
    std::string bytes;
    Failure failure;
    int code;
    std::string text;  // after "file: "
  };
  // The jpeg-no-end case loses just the two bytes of the end-of-image marker. Accented letters in
  // the texts are code page 850 bytes.
  const Case cases[] = {
      {"empty", "", Failure::Corrupt, 0, "arquivo vazio"},
      {"text", "nada de imagem aqui", Failure::Corrupt, 0, "formato de imagem desconhecido"},
      {"jpeg-header-only", jpeg.substr(0, 20), Failure::Corrupt, 0, "JPEG ileg\xA1vel"},
      {"jpeg-no-end", jpeg.substr(0, jpeg.size() - 2), Failure::Corrupt, 0, "JPEG incompleto ou corrompido"},
      {"bmp-rows-missing", tp::bmp(2, 2, 1000, 1000), Failure::Corrupt, 0, "BMP incompleto"},
      {"png-huge", hugePng(), Failure::Invalid, 0, "PNG grande demais"},
      {"bmp-huge", tp::bmp(2, 2, 30000, 30000), Failure::Invalid, 0, "BMP grande demais"},
  };
  for (const auto& c : cases) {
    tp::write(dir / c.name, c.bytes);
    Outcome<Image> picture = loadImage(dir / c.name);
    ASSERT_FALSE(picture.ok()) << c.name;
    EXPECT_EQ(picture.error().failure, c.failure) << c.name;
    EXPECT_EQ(picture.error().message(), dir / c.name + ": " + c.text);
    // Bytes in hand have no file to name.
    Outcome<Image> decoded = decodeImage(c.bytes);
    ASSERT_FALSE(decoded.ok()) << c.name;
    EXPECT_EQ(decoded.error().message(), c.text);
  }

  Outcome<Image> missing = loadImage(dir / "missing.png");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().failure, Failure::System);
  EXPECT_EQ(missing.error().code, ENOENT);
  EXPECT_EQ(missing.error().message(), dir / "missing.png" + ": " + missing.error().reason());

  Outcome<Image> folder = loadImage(dir.path());
  ASSERT_FALSE(folder.ok());
  EXPECT_EQ(folder.error().message(), dir.path() + ": n\xC6o \x82 um arquivo comum");
}

TEST(Image, AFailedReadIsAFailureOfTheSystem) {
  inspect::ScratchDir dir;
  tp::write(dir / "cut.png", tp::png(40, 40));
  fs::injectReadFault("cut.png", 10, EIO);
  Outcome<Image> picture = loadImage(dir / "cut.png");
  // Runs before the first ASSERT, because a failed ASSERT leaves the test at once and would skip
  // this call.
  fs::injectReadFault("", 0, 0);
  ASSERT_FALSE(picture.ok());
  EXPECT_EQ(picture.error().failure, Failure::System);
  EXPECT_EQ(picture.error().code, EIO);
  EXPECT_EQ(picture.error().path, dir / "cut.png");
}

}  // namespace
}  // namespace tavro::printing
