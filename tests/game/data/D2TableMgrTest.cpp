// The table reader: line rules, rejected and repeated rows, and filling a record cache.
#include "game/data/D2TableMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/TextAsset.h"
#include "game/data/RefSign.h"

using engine::LogLevel;

namespace {

const std::string kSignHead = "Sign-in days\nDay\tRewardType\tRewardNum\n";

// Collects keys in iteration order, so comparing the result checks the order of the rows as well
// as their presence.
std::vector<std::string> Keys(const RawTable& table) {
  std::vector<std::string> keys;
  for (const auto& [key, row] : table) keys.push_back(key);
  return keys;
}

// Keeps just the error texts, in the order logged. Comparing the whole list also catches extra
// errors, while messages of other levels do not disturb it.
std::vector<std::string> ErrorLines(const engine::LogCapture& log) {
  std::vector<std::string> lines;
  for (const auto& e : log.entries()) {
    if (e.level == LogLevel::Error) lines.push_back(e.text);
  }
  return lines;
}

TEST(D2TableMgr, ReadsRowsInFileOrderWithTrimmedValues) {
  engine::LogCapture log;
  // The padding around field names and values must go, or looking up "Day" would miss. Key 5 comes
  // before key 1 in the text and must stay first, so the table is not sorted.
  const RawTable table = D2TableMgr::LoadTableByText(
      "sign", "any header\n Day \tRewardType\t RewardNum\n5\t Coin \t100 \n1\tItem\t150\n", 2, 3);

  ASSERT_EQ(Keys(table), (std::vector<std::string>{"5", "1"}));
  const TableRow* row = table.Find("5");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(*row, (TableRow{{"Day", "5"}, {"RewardType", "Coin"}, {"RewardNum", "100"}}));
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST(D2TableMgr, CrLfTextReadsLikeLfText) {
  const std::string lf = kSignHead + "1\tCoin\t100\n2\tItem\t\n3\n";
  std::string crlf;
  // Builds the second text from the first by turning every LF into CR LF, so the line endings are
  // the one difference between the two inputs.
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);

  engine::LogCapture lfLog;
  const RawTable a = D2TableMgr::LoadTableByText("sign", lf, 2, 3);
  const auto lfErrors = ErrorLines(lfLog);
  engine::LogCapture crlfLog;
  const RawTable b = D2TableMgr::LoadTableByText("sign", crlf, 2, 3);

  ASSERT_EQ(Keys(a), Keys(b));
  for (const auto& [key, row] : a) EXPECT_EQ(*b.Find(key), row) << key;
  EXPECT_EQ(ErrorLines(crlfLog), lfErrors);
  EXPECT_EQ(lfErrors, (std::vector<std::string>{"这是一个空行,表:sign , 行:5"}));
}

// The rejected one-value row logs its line number, which shows how lines are counted.
TEST(D2TableMgr, LineNumbersCountNonEmptyPiecesOnly) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> errors;
  };
  const std::vector<Case> cases = {
      {"empty lines are no lines", "h\n\n\nDay\tRewardType\tRewardNum\n\n5\n",
       {"这是一个空行,表:sign , 行:3"}},
      {"a line of spaces counts", kSignHead + "   \n5\n", {"这是一个空行,表:sign , 行:4"}},
      {"a lone CR counts", "h\r\nDay\tRewardType\tRewardNum\r\n\r\n5\r\n",
       {"这是一个空行,表:sign , 行:4"}},
      {"line 1 is never a row", "1\tCoin\t5\nDay\tRewardType\tRewardNum\n", {}},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    const RawTable table = D2TableMgr::LoadTableByText("sign", c.text, 2, 3);
    EXPECT_TRUE(table.empty()) << c.name;
    EXPECT_EQ(ErrorLines(log), c.errors) << c.name;
  }
}

TEST(D2TableMgr, BlankFieldLineStopsAtTheFirstRow) {
  engine::LogCapture log;
  const RawTable table =
      D2TableMgr::LoadTableByText("shop", "items\n   \n1\tGold\t5\tx\n2\tGold\t6\ty\n", 2, 3);
  EXPECT_TRUE(table.empty());
  EXPECT_EQ(ErrorLines(log),
            (std::vector<std::string>{"ParseTable fieldCnt null(fieldLine: 2), name: shop"}));
}

TEST(D2TableMgr, OneValueRowNeedsAOneFieldTable) {
  engine::LogCapture log;
  EXPECT_TRUE(D2TableMgr::LoadTableByText("sign", kSignHead + "5\n", 2, 3).empty());
  EXPECT_TRUE(log.Has(LogLevel::Error, "这是一个空行,表:sign , 行:3"));

  // Drops the error from the rejected row, so the count at the end covers the one-field table
  // alone.
  log.Clear();
  // With one field declared, a single value fills the whole row and is a valid record key.
  const RawTable single = D2TableMgr::LoadTableByText("days", "h\nDay\n5\n", 2, 3);
  ASSERT_EQ(Keys(single), std::vector<std::string>{"5"});
  EXPECT_EQ(*single.Find("5"), (TableRow{{"Day", "5"}}));
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST(D2TableMgr, ShortRowsReadEmptyAndExtraValuesAreIgnored) {
  engine::LogCapture log;
  const RawTable table =
      D2TableMgr::LoadTableByText("sign", kSignHead + "7\tItem\n8\tCoin\t9\textra\tmore\n", 2, 3);
  // Row 7 has two values for three fields; the third field is still present, with an empty string,
  // so code that looks it up by name does not fail.
  EXPECT_EQ(*table.Find("7"), (TableRow{{"Day", "7"}, {"RewardType", "Item"}, {"RewardNum", ""}}));
  // Row 8 has five values; the last two have no field name and are dropped.
  EXPECT_EQ(*table.Find("8"), (TableRow{{"Day", "8"}, {"RewardType", "Coin"}, {"RewardNum", "9"}}));

  OrderedMap<int32_t, RefSign> cache;
  D2TableMgr::LoadByTable(cache, table);
  const RefSign* seven = cache.Find(7);
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ(seven->RewardType, RewardType::Item);
  // The empty text converts to 0 without an error being logged.
  EXPECT_EQ(seven->RewardNum, 0);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST(D2TableMgr, RepeatedFieldNameTakesTheLastColumn) {
  const RawTable table = D2TableMgr::LoadTableByText("t", "h\nId\tName\tName\n1\tfirst\tsecond\n", 2, 3);
  // Both columns write to the same name, and the later one overwrites the earlier.
  EXPECT_EQ(table.Find("1")->at("Name"), "second");
}

TEST(D2TableMgr, RepeatedRawKeyKeepsTheEarlierRow) {
  engine::LogCapture log;
  const RawTable table =
      D2TableMgr::LoadTableByText("sign", kSignHead + "3\tCoin\t100\n4\tCoin\t1\n3\tItem\t999\n", 2, 3);
  ASSERT_EQ(Keys(table), (std::vector<std::string>{"3", "4"}));
  EXPECT_EQ(table.Find("3")->at("RewardNum"), "100");
  EXPECT_EQ(ErrorLines(log), (std::vector<std::string>{"Table has a repeated row key: sign35"}));
  EXPECT_EQ(std::string(D2TableMgr::REPEATED_KEY_TEXT), "Table has a repeated row key: ");
}

// Raw keys are compared as written; the cache compares the parsed numbers.
TEST(D2TableMgr, KeysThatParseAlikeReplaceEarlierRecords) {
  engine::LogCapture log;
  const RawTable table = D2TableMgr::LoadTableByText(
      "sign", kSignHead + "1\tCoin\t10\n01\tCoin\t20\n 1\tCoin\t30\n2\tCoin\t40\n", 2, 3);
  // Keys are not trimmed, unlike other values, so the one with a leading space counts as a fourth
  // distinct key and no repeat is logged.
  ASSERT_EQ(Keys(table), (std::vector<std::string>{"1", "01", " 1", "2"}));

  OrderedMap<int32_t, RefSign> cache;
  EXPECT_TRUE(D2TableMgr::LoadByTable(cache, table));
  ASSERT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.begin()->first, 1);  // the replaced record keeps its place
  // The texts 1, 01 and space-1 all parse to 1. The third is stored last, so its 30 replaces 10
  // and then 20.
  EXPECT_EQ(cache.Find(1)->RewardNum, 30);
  // Rows are numbered from 3, so the third row gives 5, and the row with key 2 gives 6. The record
  // takes its line from the row that replaced it.
  EXPECT_EQ(cache.Find(1)->line, 5);
  EXPECT_EQ(cache.Find(2)->line, 6);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
  // The count is the number of records in the cache, 2, and not the 4 rows read.
  EXPECT_TRUE(log.Has(LogLevel::Info, "LoadTable:<sign> end !!! cnt:2"));
}

TEST(D2TableMgr, UnreadableKeyIsStoredUnderZero) {
  // The first key is a word and the second is empty. Each row still has three pieces, so neither
  // is rejected as a one-value row.
  const RawTable table =
      D2TableMgr::LoadTableByText("sign", kSignHead + "first\tCoin\t5\n\tCoin\t6\n", 2, 3);
  OrderedMap<int32_t, RefSign> cache;
  D2TableMgr::LoadByTable(cache, table);
  ASSERT_EQ(cache.size(), 1u);
  // Both keys convert to 0, so the rows collide and the later one, with 6, is what remains.
  EXPECT_EQ(cache.Find(0)->RewardNum, 6);
  EXPECT_EQ(cache.Find(0)->Day, 0);
}

// Record lines count accepted rows from 3, not text lines.
TEST(D2TableMgr, RecordLinesSkipRejectedRows) {
  const RawTable table =
      D2TableMgr::LoadTableByText("sign", kSignHead + "1\tCoin\t5\n9\n\n2\tCoin\t6\n", 2, 3);
  OrderedMap<int32_t, RefSign> cache;
  D2TableMgr::LoadByTable(cache, table);
  EXPECT_EQ(cache.Find(1)->line, 3);
  EXPECT_EQ(cache.Find(2)->line, 4);
  // The shared pointer must be empty again once loading ends, so it cannot refer to a row that is
  // gone.
  EXPECT_EQ(RefBase::lineValue, nullptr);
}

TEST(D2TableMgr, LoadTableNamesMessagesAfterTheResource) {
  engine::LogCapture log;
  // A null asset gives an empty table and logs nothing, so a caller has to check for the missing
  // asset itself.
  EXPECT_TRUE(D2TableMgr::LoadTable(nullptr, 2, 3).empty());
  EXPECT_EQ(log.entries().size(), 0u);

  const engine::TextAsset asset{"sign", kSignHead + "4\n"};
  EXPECT_TRUE(D2TableMgr::LoadTable(&asset, 2, 3).empty());
  EXPECT_TRUE(log.Has(LogLevel::Error, "这是一个空行,表:sign , 行:3"));
}

TEST(D2TableMgr, TableNameComesFromTheRecordClass) {
  // The name is the class name without its Ref prefix and in lower case; a class called just Ref
  // leaves an empty name.
  EXPECT_EQ(D2TableMgr::TableName<RefSign>(), "sign");
  EXPECT_EQ(D2TableMgr::TableNameOf("RefShopItem"), "shopitem");
  EXPECT_EQ(D2TableMgr::TableNameOf("Ref"), "");
}

}  // namespace
