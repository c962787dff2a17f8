/*
 * Checks moveInTable against a real table file in which one record at a time can be made
 * unreadable. Each case starts at the top record, with a read fault armed at the offset of the
 * record it lands on unless the case is a readable one. The presenter answers the error box by
 * button name, and the result, field, record number and BOF are then compared.
 */
#include "runtime/table_io.h"

#include <cerrno>
#include <functional>

#include "platform/fs/file.h"
#include "platform/fs/testing/fixture.h"
#include "platform/fs/testing/read_fault.h"
#include "runtime/testing/fixture.h"

namespace tavro {
namespace {

// Records "a", "b", "c" of one 1-byte field: a 65-byte header, then 2 bytes a record.
constexpr std::uint64_t kHeader = 32 + 32 + 1;
// Record numbers count from 1: record 1 starts at byte 65, record 3 at 65 + 2 * 2 = 69.
constexpr std::uint64_t recordStart(int recno) { return kHeader + 2 * (recno - 1); }

class MoveInTable : public testing::RuntimeTest {
 protected:
  fs::testing::TempFolder folder_;
};

TEST_F(MoveInTable, AFailedRecordReadIsShownAndRetriedOrLeftBlank) {
  using Move = std::function<Status(dbf::Table&)>;
  const Move next = [](dbf::Table& t) { return t.skip(); };
  // From record 1 this stays on record 1 and sets BOF, so the read that fails is record 1's own.
  const Move back = [](dbf::Table& t) { return t.skip(-1); };
  const Move bottom = [](dbf::Table& t) { return t.goBottom(); };
  const struct {
    const char* name;
    Move move;
    int bad;  // the record that cannot be read; 0: none
    const char* button;
    bool read;
    std::string field;
    std::uint32_t recno;
    bool bof;
  } cases[] = {
      {"skip, readable", next, 0, "", true, "b", 2, false},
      {"skip, Retry", next, 2, "Retry", true, "b", 2, false},
      {"skip, Default", next, 2, "Default", false, " ", 2, false},
      {"skip back past the top, Retry keeps BOF", back, 1, "Retry", true, "a", 1, true},
      {"bottom, Retry", bottom, 3, "Retry", true, "c", 3, false},
      {"bottom, Default", bottom, 3, "Default", false, " ", 3, false},
  };
  ASSERT_TRUE(dbf::Table::create("T.DBF", {{"L", dbf::FieldType::Character, 1}}));
  dbf::Table table;
  ASSERT_TRUE(table.open("T.DBF", dbf::OpenMode::Exclusive));
  for (const char* line : {"a", "b", "c"}) ASSERT_TRUE(table.appendBlank() && table.replace(0, line));
  ASSERT_TRUE(table.flush());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(table.goTop());
    // Retry comes with the disk readable again.
    testing::OneAnswerPresenter presenter(c.button, [&] {
      if (c.button == std::string("Retry")) fs::injectReadFault("", 0, 0);
    });
    setErrorPresenter(&presenter);
    if (c.bad) fs::injectReadFault("T.DBF", recordStart(c.bad), EIO);
    const bool read = moveInTable(table, [&] { return c.move(table); });
    // Disarmed after Default too, and the presenter is taken out before it is destroyed, so
    // nothing carries over into the next round.
    fs::injectReadFault("", 0, 0);
    setErrorPresenter(nullptr);
    EXPECT_EQ(read, c.read);
    EXPECT_EQ(table.field(0), c.field);
    // Retry after a skip must end on 2, not 3: the record is read again, the skip is not repeated.
    EXPECT_EQ(table.recno(), c.recno);
    EXPECT_EQ(table.bof(), c.bof);
    if (!c.bad) {
      EXPECT_TRUE(presenter.shown.empty());
      continue;
    }
    // A single box means that the first Retry succeeded.
    ASSERT_EQ(presenter.shown.size(), 1u);
    const std::vector<std::string>& box = presenter.shown[0];
    ASSERT_EQ(box.size(), 2u);
    EXPECT_TRUE(box[0].starts_with("Error DBFNTX/1010  Erro de leitura")) << box[0];
    EXPECT_NE(box[0].find("T.DBF"), std::string::npos) << box[0];
    EXPECT_EQ(box[1], "(DOS Error " + std::to_string(EIO) + ")");
  }
}

}  // namespace
}  // namespace tavro
