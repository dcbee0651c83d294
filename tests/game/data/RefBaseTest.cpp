// The typed field readers of records, value conversion and their failure texts.
#include "game/data/RefBase.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/D2TableMgr.h"
#include "game/data/RefDataMgr.h"
#include "game/data/RefShop.h"
#include "game/meta/UnLockType.h"

using engine::LogLevel;

namespace {

// Feeds hand-written rows to a bare record and checks what each typed reader returns and logs. A
// test hands its cells to Row, which loads them into the probe as row 7; the readers then look a
// cell up by column name and convert it. The loaded row is state that the static ClearData drops,
// so it is cleared after each fixture test. Later tests call the static conversions without a row,
// and the last one sends a whole text table through the real loader.
class RefProbe : public RefBase {
 public:
  std::string_view GetFirstKeyName() const override { return "Id"; }
  std::string_view GetClassName() const override { return TypeName<RefProbe>(); }
};

// Reads one field of a row given as line 7 of a probe record.
class RefBaseReaders : public ::testing::Test {
 protected:
  // The cells move into the fixture before the probe loads them, so they live on through all the
  // reads of the test.
  void Row(TableRow row) {
    row_ = std::move(row);
    probe_.LoadByLine(row_, 7);
  }
  // Runs before row_ is destroyed, so no test ends with its row still loaded.
  void TearDown() override { RefBase::ClearData(); }

  // Builds the exact line a reader logs: the class name, row 7, the column and the raw cell. A
  // column that isn't there has no cell, so its line ends after the colon and space.
  static std::string FieldError(std::string_view field, std::string_view text) {
    return "表\"RefProbe\"：第7行第" + std::string(field) + "列数据填写错误: " + std::string(text);
  }

  RefProbe probe_;
  TableRow row_;
  engine::LogCapture log_;
};

TEST_F(RefBaseReaders, NumbersReadZeroWhenBadAndSayNothing) {
  Row({{"A", "42"}, {"B", "-7"}, {"C", "+3"}, {"D", ""}, {"E", "12abc"}, {"F", "99999999999"},
       {"G", "1.5"}, {"H", "-0.25e1"}, {"I", "1,5"}, {"J", "inf"}, {"K", "0x10"}});
  EXPECT_EQ(probe_.GetInt("A"), 42);
  EXPECT_EQ(probe_.GetInt("B"), -7);
  EXPECT_EQ(probe_.GetInt("C"), 3);
  EXPECT_EQ(probe_.GetInt("D"), 0);
  EXPECT_EQ(probe_.GetInt("E"), 0);
  EXPECT_EQ(probe_.GetInt("F"), 0);
  EXPECT_EQ(probe_.GetInt("G"), 0);
  // The cell that gave 0 as a whole number is good as a float: the reader decides, not the cell.
  EXPECT_FLOAT_EQ(probe_.GetFloat("G"), 1.5f);
  // The exponent is honoured: -0.25 times 10 is -2.5.
  EXPECT_FLOAT_EQ(probe_.GetFloat("H"), -2.5f);
  EXPECT_FLOAT_EQ(probe_.GetFloat("A"), 42.0f);
  EXPECT_EQ(probe_.GetFloat("D"), 0.0f);
  EXPECT_EQ(probe_.GetFloat("I"), 0.0f);
  EXPECT_EQ(probe_.GetFloat("J"), 0.0f);
  EXPECT_EQ(probe_.GetFloat("K"), 0.0f);
  EXPECT_EQ(log_.entries().size(), 0u);
}

TEST_F(RefBaseReaders, BoolOtherThanTrueOrFalseIsLogged) {
  Row({{"A", "TRUE"}, {"B", "false"}, {"C", ""}, {"D", "yes"}, {"E", "1"}});
  EXPECT_TRUE(probe_.GetBool("A"));
  EXPECT_FALSE(probe_.GetBool("B"));
  EXPECT_FALSE(probe_.GetBool("C"));
  // Counted before the two bad cells are read, which shows that an empty cell is a quiet false.
  EXPECT_EQ(log_.entries().size(), 0u);
  EXPECT_FALSE(probe_.GetBool("D"));
  // Numbers are no substitute here: 1 is refused like any other word and reads false.
  EXPECT_FALSE(probe_.GetBool("E"));
  ASSERT_EQ(log_.CountLevel(LogLevel::Error), 2);
  EXPECT_EQ(log_.entries()[0].text, FieldError("D", "yes"));
  EXPECT_EQ(log_.entries()[1].text, FieldError("E", "1"));
}

TEST_F(RefBaseReaders, EnumByNameInAnyCaseOrByNumber) {
  Row({{"A", "Gold"}, {"B", "task"}, {"C", "2"}, {"D", ""}, {"E", "7"}, {"F", "Silver"}});
  EXPECT_EQ(probe_.GetEnum<UnLockType>("A"), UnLockType::Gold);
  EXPECT_EQ(probe_.GetEnum<UnLockType>("B"), UnLockType::Task);
  // Digits give the member of that value, so "2" and "task" both read as Task.
  EXPECT_EQ(probe_.GetEnum<UnLockType>("C"), UnLockType::Task);
  EXPECT_EQ(probe_.GetEnum<UnLockType>("D"), UnLockType::None);
  // A number is taken as is; the shop decides what an unknown kind means.
  EXPECT_EQ(probe_.GetEnum<UnLockType>("E"), static_cast<UnLockType>(7));
  EXPECT_EQ(log_.entries().size(), 0u);
  // A name that matches no member falls back to None, and unlike a bad number it is logged.
  EXPECT_EQ(probe_.GetEnum<UnLockType>("F"), UnLockType::None);
  EXPECT_TRUE(log_.Has(LogLevel::Error, FieldError("F", "Silver")));
}

TEST_F(RefBaseReaders, MissingColumnLogsAndGivesDefaults) {
  // Only Id exists, so each read below misses its column and must log once, bad numbers included:
  // a missing column is louder than a bad cell.
  Row({{"Id", "1"}});
  EXPECT_EQ(probe_.GetInt("Param"), 0);
  EXPECT_EQ(probe_.GetFloat("Rate"), 0.0f);
  EXPECT_FALSE(probe_.GetBool("Flag"));
  EXPECT_EQ(probe_.GetString("Desc"), "");
  EXPECT_EQ(probe_.GetEnum<UnLockType>("Kind"), UnLockType::None);
  EXPECT_TRUE(probe_.GetList<int32_t>("Ids").empty());
  // Listed in the order of the reads above, since the entries are compared by index.
  const std::vector<std::string> expected = {FieldError("Param", ""), FieldError("Rate", ""),
                                             FieldError("Flag", ""),  FieldError("Desc", ""),
                                             FieldError("Kind", ""),  FieldError("Ids", "")};
  ASSERT_EQ(log_.entries().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(log_.entries()[i].text, expected[i]);
}

TEST_F(RefBaseReaders, ReadersAfterClearDataFindNoColumn) {
  Row({{"Desc", "hose"}});
  // The cells go, but the error still names row 7: the probe's row number outlives the cleared
  // data.
  RefBase::ClearData();
  EXPECT_EQ(probe_.GetString("Desc"), "");
  EXPECT_TRUE(log_.Has(LogLevel::Error, FieldError("Desc", "")));
}

TEST_F(RefBaseReaders, ListOfOneCellSkipsUnreadableItems) {
  Row({{"A", "1;2;3"}, {"B", ""}, {"C", "1;x;3"}, {"D", "4;;5"}, {"E", "Gold; task"}});
  EXPECT_EQ(probe_.GetList<int32_t>("A"), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(probe_.GetList<int32_t>("B").empty());
  // An empty item between two separators counts as 0 and keeps its place, so "4;;5" gives three
  // numbers.
  EXPECT_EQ(probe_.GetList<int32_t>("D"), (std::vector<int32_t>{4, 0, 5}));
  // The space after the separator is trimmed and the case ignored, so " task" is Task.
  EXPECT_EQ(probe_.GetList<UnLockType>("E"),
            (std::vector<UnLockType>{UnLockType::Gold, UnLockType::Task}));
  EXPECT_EQ(log_.entries().size(), 0u);
  // Read last, after the log was found empty, because x costs its own place and one line that
  // quotes the whole cell.
  EXPECT_EQ(probe_.GetList<int32_t>("C"), (std::vector<int32_t>{1, 3}));
  EXPECT_TRUE(log_.Has(LogLevel::Error, FieldError("C", "1;x;3")));
}

TEST_F(RefBaseReaders, ListOfAGivenTextLogsItsOwnTexts) {
  // No row is loaded: this overload splits the text it is given at the separator it is given.
  EXPECT_EQ(probe_.GetList<float>("0.5,2", ','), (std::vector<float>{0.5f, 2.0f}));
  EXPECT_EQ(log_.entries().size(), 0u);
  // An empty text is logged here, whereas the empty cell B of the test above was silent.
  EXPECT_TRUE(probe_.GetList<int32_t>("", ',').empty());
  EXPECT_EQ(probe_.GetList<int32_t>("4,x", ','), std::vector<int32_t>{4});
  ASSERT_EQ(log_.entries().size(), 2u);
  EXPECT_EQ(log_.entries()[0].text, "原字符串：为空");
  EXPECT_EQ(log_.entries()[1].text, "字符串转换失败,原字符串为4,x");
}

TEST(RefBaseParseValue, ConvertsTrimmedTextOrGivesNone) {
  EXPECT_EQ(RefBase::ParseValue<int32_t>(""), 0);
  EXPECT_EQ(RefBase::ParseValue<int32_t>(" 5 "), 5);
  // Blanks alone count as empty for int32_t and give 0, but for int64_t and bool below they give
  // no value.
  EXPECT_EQ(RefBase::ParseValue<int32_t>("   "), 0);
  EXPECT_EQ(RefBase::ParseValue<int32_t>("5.0"), std::nullopt);
  EXPECT_EQ(RefBase::ParseValue<int64_t>("9000000000"), 9000000000LL);
  EXPECT_EQ(RefBase::ParseValue<int64_t>(" "), std::nullopt);
  EXPECT_EQ(RefBase::ParseValue<float>("0"), 0.0f);
  EXPECT_EQ(RefBase::ParseValue<float>("2.5"), 2.5f);
  EXPECT_EQ(RefBase::ParseValue<float>("two"), std::nullopt);
  EXPECT_EQ(RefBase::ParseValue<bool>(""), false);
  EXPECT_EQ(RefBase::ParseValue<bool>(" True "), true);
  EXPECT_EQ(RefBase::ParseValue<bool>("   "), std::nullopt);
  EXPECT_EQ(RefBase::ParseValue<std::string>("  hose "), "hose");
  EXPECT_EQ(RefBase::ParseValue<UnLockType>("gold"), UnLockType::Gold);
  EXPECT_EQ(RefBase::ParseValue<UnLockType>(""), UnLockType::None);
  // One sign may lead a number; two make it unreadable, and it is no member's name either.
  EXPECT_EQ(RefBase::ParseValue<UnLockType>("+-1"), std::nullopt);
}

TEST(RefBaseParseValue, ManagerVariantLogsTheFailure) {
  engine::LogCapture log;
  EXPECT_EQ(RefDataMgr::ParseValue<int32_t>("  12 "), 12);
  EXPECT_EQ(log.entries().size(), 0u);
  // The logged value is the trimmed one, abc, without the blanks around it.
  EXPECT_EQ(RefDataMgr::ParseValue<int32_t>("  abc "), std::nullopt);
  EXPECT_EQ(RefDataMgr::ParseValue<UnLockType>("Silver"), std::nullopt);
  ASSERT_EQ(log.CountLevel(LogLevel::Error), 2);
  EXPECT_EQ(log.entries()[0].text,
            "ParseValue type:int, value:abc, failed: is not a whole number within 32 bits");
  EXPECT_EQ(log.entries()[1].text,
            "ParseValue type:UnLockType, value:Silver, failed: names no member and is no number");

  // A damaged cell of megabytes is one short line: its start, cut on a whole character, and its size.
  log.Clear();
  // The two-byte character takes bytes 64 and 65, so a cut after 64 would split it and the shown
  // start ends at 63. The size is 63 + 2 + 4,000,000 = 4,000,065 bytes.
  const std::string huge = std::string(63, 'x') + "\xC3\xA9" + std::string(4'000'000, 'y');
  EXPECT_EQ(RefDataMgr::ParseValue<int32_t>(huge), std::nullopt);
  ASSERT_EQ(log.CountLevel(LogLevel::Error), 1);
  EXPECT_EQ(log.entries()[0].text, "ParseValue type:int, value:" + std::string(63, 'x') +
                                       "... (4000065 bytes), failed: is not a whole number within 32 bits");
}

// A real record names itself in the field error, with the row number the reader gave it.
TEST(RefBaseRecords, FieldErrorNamesTheRecordClass) {
  engine::LogCapture log;
  const RawTable table = D2TableMgr::LoadTableByText(
      "shop", "items\nItemId\tUnLockType\tParam\n4\tTask\t2\n5\tGold coins\t300\n", 2, 3);
  OrderedMap<int32_t, RefShop> cache;
  D2TableMgr::LoadByTable(cache, table);

  ASSERT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.Find(4)->UnLockType, UnLockType::Task);
  EXPECT_EQ(cache.Find(4)->Param, 2);
  // One bad cell doesn't cost the row: the kind falls back to None while Param of the same item
  // still reads 300.
  EXPECT_EQ(cache.Find(5)->UnLockType, UnLockType::None);
  EXPECT_EQ(cache.Find(5)->Param, 300);
  // Each row lacks Desc and logs that once; row 4 logs its bad kind first, as the fields are read
  // in that order.
  const std::vector<std::string> errors = {
      "表\"RefShop\"：第3行第Desc列数据填写错误: ",
      "表\"RefShop\"：第4行第UnLockType列数据填写错误: Gold coins",
      "表\"RefShop\"：第4行第Desc列数据填写错误: ",
  };
  std::vector<std::string> logged;
  for (const auto& e : log.entries()) {
    // Other levels are skipped so that progress lines can't upset the comparison.
    if (e.level == LogLevel::Error) logged.push_back(e.text);
  }
  EXPECT_EQ(logged, errors);
}

}  // namespace
