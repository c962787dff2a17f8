/*
 * Checks the writer's number format and string escaping on fixed cases, then the path of a write
 * error from the descriptor through to the result of finish.
 */
#include "platform/printing/pdf_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace tavro::printing::pdf {
namespace {

TEST(PdfFile, NumbersAsReadersTakeThem) {
  struct Case {
    double value;
    // 0.1205 is 120.5 thousandths, and llround takes halves away from zero; 2.5e15 shows the
    // clamp.
    const char* text;
  } cases[] = {{0, "0"},          {600, "600"},       {-0.12, "-0.12"},     {0.1205, "0.121"},
               {1e-9, "0"},       {-1e-9, "0"},       {2.5e15, "1000000000000"}, {0.0 / 0.0, "0"},
               {595.2756, "595.276"}, {-4961.5, "-4961.5"}};
  for (const auto& c : cases) {
    std::string out;
    number(out, c.value);
    EXPECT_EQ(out, c.text) << c.value;
  }
}

TEST(PdfFile, StringBytesEscapeWhatReadersWouldTakeForSyntax) {
  const char in[] = "a(b)c\\d\re\nf\0g";
  const char want[] = "a\\(b\\)c\\\\d\\re\nf\0g";
  std::string out;
  // The explicit length drops the terminator but keeps the zero byte inside the text.
  for (char c : std::string(in, sizeof in - 1)) stringByte(out, c);
  EXPECT_EQ(out, std::string(want, sizeof want - 1));
}

TEST(PdfFile, AFullDeviceFailsTheDocument) {
  // Linux refuses every write to this device with ENOSPC.
  int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  PdfFile file(fd);
  int page = file.reserve();
  file.stream(page, "", std::string(200000, 'x'));  // more than is ever buffered
  Status finished = file.finish(page);
  ASSERT_FALSE(finished);
  EXPECT_EQ(finished.error().code, ENOSPC);
  ::close(fd);
}

}  // namespace
}  // namespace tavro::printing::pdf
