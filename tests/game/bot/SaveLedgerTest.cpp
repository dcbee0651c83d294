// The ledger's own file: what counts as one (only a ledger is appended to), lines that cannot be read,
// and a disk that refuses its lines.
#include "game/bot/SaveLedger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "helpers/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A complete line with five upgrade numbers; the tests below break it by changing one part at a
// time.
const char* kLine = "level 3 gold 520 upgrades 1,0,2,1,1 buying -1 0 fires 0,2 people 0_0,1_1";

TEST(SaveLedgerTest, OnlyALedgerAnEmptyFileOrNoneIsTakenAsALedger) {
  testing_support::TempFolder folder;
  // A first line must be complete and end in a newline: the same text passes with one and is
  // refused without. The PNG case passes its length of 10 because the two zero bytes at its end
  // would otherwise be cut off.
  const struct {
    const char* what;
    std::string bytes;  // "-": no file at all
    bool ledger;
  } cases[] = {
      {"no file yet", "-", true},
      {"an empty file", "", true},
      {"a ledger", std::string(kLine) + "\n" + kLine + "\n", true},
      {"a system file", "root:x:0:0:root:/root:/bin/bash\n", false},
      {"a first line cut short", "level 3 gold 520\n", false},
      {"a line without its end", kLine, false},
      {"bytes", std::string("\x89PNG\r\n\x1a\n\0\0", 10), false},
  };
  for (const auto& c : cases) {
    const fs::path file = folder.path() / (std::string(c.what) + ".txt");
    // Binary mode writes the bytes unchanged, and the temporary stream closes at the end of the
    // statement, so the file is complete before it is examined.
    if (c.bytes != "-") std::ofstream(file, std::ios::binary) << c.bytes;
    // The result is a reason for refusal, empty when the file may be used as a ledger; a reason
    // has to contain the path.
    const std::string why = SaveLedger::NotALedger(file.string());
    EXPECT_EQ(why.empty(), c.ledger) << c.what << ": " << why;
    if (!c.ledger) EXPECT_NE(why.find(file.string()), std::string::npos) << why;
  }
}

TEST(SaveLedgerTest, ALineReadBackIsTheStateWrittenAndAMangledOneIsNone) {
  const auto s = SaveLedger::Snapshot::Parse(kLine);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Format(), kLine);
  // Four or six upgrades are refused as well as a letter among them, so the count must be exactly
  // five. 99999999999 does not fit in 32 bits and makes the line unreadable instead of being cut
  // to some other number.
  for (const char* bad : {"level 3 gold 520 upgrades 1,0,2,1 buying -1 0 fires - people -",
                          "level 3 gold 520 upgrades 1,0,2,1,1,9 buying -1 0 fires - people -",
                          "level 3 gold 520 upgrades 1,0,x,1,1 buying -1 0 fires - people -",
                          "level 3 gold 520 upgrades 1,0,2,1,1 buying -1 0 fires x people -",
                          "level 3 gold 520 upgrades 1,0,2,1,1 buying -1 0 fires 99999999999 people -",
                          "level 99999999999 gold 520 upgrades 1,0,2,1,1 buying -1 0 fires - people -"}) {
    EXPECT_FALSE(SaveLedger::Snapshot::Parse(bad)) << bad;
  }
}

TEST(SaveLedgerTest, ALineTheDiskRefusesIsReportedWhenTheLedgerCloses) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  // On Linux /dev/full opens normally and fails each write with "no space left", so opening the
  // ledger gives no sign of trouble.
  SaveLedger ledger("/dev/full");
  SaveLedger::Snapshot s;
  s.level = 2;
  ledger.Note(s);
  std::string error;
  // A short line can sit in a stream's buffer until it is flushed, so the result of Close is what
  // tells the caller whether the lines were stored.
  EXPECT_FALSE(ledger.Close(error));
  EXPECT_NE(error.find("/dev/full could not be written"), std::string::npos) << error;

  testing_support::TempFolder folder;
  // The same snapshot goes to an ordinary file, which shows that the failure above came from the
  // disk and not from the line.
  SaveLedger fine((folder.path() / "ledger.txt").string());
  fine.Note(s);
  EXPECT_TRUE(fine.Close(error));
}

}  // namespace
