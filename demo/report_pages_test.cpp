/*
 * Checks the printer test's pages as bytes in a file, and the boleto's numbers without a console.
 * PagesTest fixes the clock and date format, sends one page function's writes to REL.TTM and reads
 * them back. BoletoTest sets only the format and epoch by which date texts are read.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "console/testing/fixture.h"
#include "demo/boleto_data.h"
#include "demo/testing/expected_report.h"
#include "demo/report_pages.h"
#include "platform/fs/testing/fixture.h"
#include "runtime/dates.h"
#include "runtime/testing/fixture.h"
#include "runtime/variables.h"

namespace tavro::demo {
namespace {

class PagesTest : public console::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    vars::clearAll();
    dates::setFormat("dd/mm/yy");
    dates::setEpoch(1980);
    // Today's date is printed in the report, so a fixed clock keeps the expected bytes the same on
    // any day.
    dates::setClock([] { return dates::fromYmd(2026, 12, 21); });
  }
  void TearDown() override {
    dates::setClock(nullptr);
    vars::clearAll();
  }
  // The bytes that the writes put into the printer file.
  std::string capture(void (*pages)(console::Console&)) {
    RoutineFrame frame("MAIN");
    con().setDevice(console::Device::Printer);
    EXPECT_TRUE(con().printer().setFile("REL.TTM"));
    pages(con());
    con().printer().close();
    con().setDevice(console::Device::Screen);
    std::ifstream in("REL.TTM", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::testing::TempFolder folder;
};

TEST_F(PagesTest, ThreePagesMatchTheTablesByteForByte) {
  std::string got = capture(writePrinterTest);
  std::string want = testing::expectedPrinterTest("21/12/26");
  // Comparing sizes first ends the test on a length mismatch, before two whole reports are
  // printed.
  ASSERT_EQ(got.size(), want.size());
  EXPECT_EQ(got, want);
}

TEST_F(PagesTest, MarkedTextsTakeTheVariablesWhenWritten) {
  // The sample data is set at the page's start, so only the date format can move it:
  // a four-digit year widens the dates and shifts the fields after them.
  dates::setFormat("dd/mm/yyyy");
  std::string got = capture(writeBoletoPage);
  EXPECT_NE(got.find("21/12/2026      200801234" + std::string(24, ' ') + "21/12/2026       24000000200801234"),
            std::string::npos);
  EXPECT_EQ(got.find('&'), std::string::npos);
}

TEST(PitchRuler, DigitsRepeatAndCut) {
  EXPECT_EQ(pitchRuler(0), "");
  EXPECT_EQ(pitchRuler(12), "123456789012");
  EXPECT_EQ(pitchRuler(200).size(), 200u);
  // The digit at place k is k modulo 10, so place 200 holds 0.
  EXPECT_EQ(pitchRuler(200).back(), '0');
}

class BoletoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dates::setFormat("dd/mm/yy");
    dates::setEpoch(1980);
  }
};

TEST_F(BoletoTest, SampleNumbers) {
  Boleto b = makeBoleto("04/08/2009", "44,96");
  EXPECT_EQ(b.factor, 4319);
  EXPECT_EQ(b.factorText, "4319");
  EXPECT_EQ(b.amountText, "0000004496");
  // The double blank comes from laying ten digits into a picture with room for eleven:
  // "13568.00020" gets one blank of padding before the separating one.
  EXPECT_EQ(b.digitLine, "99991.43190 00000.449720 13568.00020  0 43190000004496");
  EXPECT_EQ(b.digitLine.size(), 54u);
  EXPECT_EQ(b.freeField.size(), 25u);
  // Reads as 9999, 0, the factor 4319, the amount 0000004496 and 25 more digits: 44 in all.
  EXPECT_EQ(b.barcode, "99990431900000044961234567123145621234567891");
}

// The factor counts days from 7 October 1997, which gives 0. With the epoch at 1980 the year 97 is
// 1997, so 8 October gives 1.
TEST_F(BoletoTest, DueDateFactorReadsDayFirst) {
  EXPECT_EQ(dueDateFactor("07/10/1997"), 0);
  EXPECT_EQ(dueDateFactor("08/10/97"), 1);
  EXPECT_EQ(dueDateFactor("04/08/2009"), 4319);
  EXPECT_EQ(makeBoleto("07/10/1997", "1").factorText, "   0");  // right-aligned in four
}

// Short amounts are filled with zeros to ten digits; eleven digits pass through uncut.
TEST_F(BoletoTest, AmountFieldDropsBothSeparators) {
  struct Case { const char* amount; const char* field; };
  for (Case c : {Case{"44,96", "0000004496"}, Case{"2.345,67", "0000234567"},
                 Case{"0,05", "0000000005"}, Case{"12345678901", "12345678901"}})
    EXPECT_EQ(amountField(c.amount), c.field) << c.amount;
}

// Each 9 takes the next character and the point is copied. Places left over become blanks, and
// text left over is dropped: "1234567" in "99.99" loses 567.
TEST_F(BoletoTest, LayingIntoAPicture) {
  struct Case { const char* text; const char* picture; const char* laid; };
  for (Case c : {Case{"9999143190", "99999.99999", "99991.43190"},
                 Case{"13568000020", "99999.999999", "13568.000020"},
                 Case{"1356800020", "99999.999999", "13568.00020 "},
                 Case{"123", "99999.99", "123  .  "},
                 Case{"1234567", "99.99", "12.34"}})
    EXPECT_EQ(layIntoPicture(c.text, c.picture), c.laid) << c.text;
}

}  // namespace
}  // namespace tavro::demo
