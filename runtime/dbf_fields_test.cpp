/*
 * Runs the field bridge on a real table file with one filled and one blank record. SetUp creates
 * the file in a temporary directory, opens it under the alias PRN and installs the bridge as the
 * global field access, through which expression texts reach it. TearDown removes the bridge first,
 * then closes the tables and deletes the directory.
 */
#include "runtime/dbf_fields.h"

#include <filesystem>
#include <random>

#include "runtime/dates.h"
#include "runtime/expr_eval.h"
#include "runtime/testing/fixture.h"

namespace tavro {
namespace {

namespace sfs = std::filesystem;

class DbfBridge : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // The random suffix keeps test processes running side by side out of each other's files.
    dir = sfs::temp_directory_path() / ("runtime_dbf_" + std::to_string(std::random_device{}()));
    sfs::create_directories(dir);
    std::string path = (dir / "PRINTER.DBF").string();
    // The order matters: setNumber(2) and setLogical(3) below address COPIAS and ATIVA by their
    // index from 0.
    std::vector<dbf::Field> layout = {
        {"IMPRESS", dbf::FieldType::Character, 10}, {"C10PP", dbf::FieldType::Character, 6},
        {"COPIAS", dbf::FieldType::Numeric, 5, 1},  {"ATIVA", dbf::FieldType::Logical, 1},
        {"DESDE", dbf::FieldType::Date, 8},
    };
    ASSERT_TRUE(dbf::Table::create(path, layout).ok());
    ASSERT_TRUE(areas.useNew(path, "PRN", dbf::OpenMode::Exclusive).ok());
    dbf::Table* t = areas.table();
    ASSERT_TRUE(t->appendBlank().ok());
    ASSERT_TRUE(t->replace("IMPRESS", "EPSON").ok());
    // The explicit length 4 carries the zero byte and the blank after it; a plain literal would
    // end after two bytes.
    ASSERT_TRUE(t->replace("C10PP", std::string("\x1BP\0 ", 4)).ok());
    ASSERT_TRUE(t->setNumber(2, 2.5).ok());
    ASSERT_TRUE(t->setLogical(3, true).ok());
    ASSERT_TRUE(t->replace("DESDE", "20240312").ok());
    ASSERT_TRUE(t->appendBlank().ok());  // second record: all blank
    // Tests start on the filled record and skip(1) to reach the blank one.
    ASSERT_TRUE(t->goTop().ok());
    setFieldAccess(&bridge);
  }
  void TearDown() override {
    // The global pointer must go before the bridge it points to is destroyed with the fixture.
    setFieldAccess(nullptr);
    (void)areas.closeAll();
    sfs::remove_all(dir);
    RuntimeTest::TearDown();
  }
  sfs::path dir;
  dbf::WorkAreas areas;
  // Declared after areas because it holds a reference to it.
  DbfFields bridge{areas};
};

TEST_F(DbfBridge, FieldsBecomeValuesOfTheirType) {
  EXPECT_EQ(bridge.read("prn", "impress"), Value("EPSON     "));  // trailing blanks kept
  // Four bytes were stored in a field of six, so two blanks pad the end.
  EXPECT_EQ(bridge.read("PRN", "C10PP"), Value(std::string("\x1BP\0   ", 6)));
  EXPECT_EQ(bridge.read("", "COPIAS"), Value(2.5));
  EXPECT_EQ(bridge.read("", "ATIVA"), Value(true));
  EXPECT_EQ(bridge.read("", "DESDE"), Value::date(dates::fromYmd(2024, 3, 12)));
  EXPECT_FALSE(bridge.read("", "NOFIELD"));
  EXPECT_FALSE(bridge.read("CLI", "IMPRESS"));
  EXPECT_TRUE(bridge.hasAlias("prn"));
  EXPECT_FALSE(bridge.hasAlias("CLI"));
  ASSERT_TRUE(areas.table()->skip(1).ok());
  EXPECT_EQ(bridge.read("", "DESDE"), Value::date(0));
  EXPECT_EQ(bridge.read("", "ATIVA"), Value(false));
}

TEST_F(DbfBridge, ExpressionsReadThroughTheAlias) {
  EXPECT_EQ(expr::evaluate("ALLTRIM(PRN->IMPRESS) + '!'"), Value("EPSON!"));
  EXPECT_EQ(expr::evaluate("COPIAS * 2"), Value(5));  // the current table's field
}

}  // namespace
}  // namespace tavro
