// A fresh install starting up: the managers the start-up initialises, and what the executable leaves
// in its data folder after one frame.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/resources/Resources.h"
#include "engine/store/EventLog.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/GameComponents.h"
#include "game/SDKBundle/AnalyticsManager.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/ElevatorMgr.h"
#include "game/economy/FireEngineMgr.h"
#include "game/economy/WateringCarMgr.h"
#include "game/meta/GradeMgr.h"
#include "game/meta/ShopMgr.h"
#include "game/meta/SignMgr.h"
#include "game/meta/TaskMgr.h"
#include "helpers/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Every key of a prefs.db, read with SQLite itself so nothing the store would hide is missed.
std::set<std::string> StoredKeys(const fs::path& file) {
  // The set stays empty when the file can't be opened or the query can't be prepared, so an empty
  // result doesn't prove an empty table. The caller therefore asserts that the file exists first.
  std::set<std::string> keys;
  sqlite3* db = nullptr;
  // Read-only mode without the create flag means the check can't bring a missing database into
  // being.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key FROM prefs", -1, &statement, nullptr) == SQLITE_OK) {
      while (sqlite3_step(statement) == SQLITE_ROW) {
        // SQLite owns the column text and may free it on the next step, so the key is copied into
        // the set before the loop goes on.
        keys.insert(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
      }
    }
    // Finalizing has to come before the close, because sqlite3_close refuses a connection with a
    // live statement. After a failed prepare the statement is null and this does nothing.
    sqlite3_finalize(statement);
  }
  // Runs after a failed open too, since SQLite normally hands back a handle that must still be
  // released.
  sqlite3_close(db);
  return keys;
}

// Runs start-up inside the test process. The managers are reached through process-wide instances,
// so engine and preferences are reset before the scene is loaded, and the expected values are
// those of a player with nothing saved.
TEST(FreshInstall, StartSceneInitialisesEveryEconomyAndMetaManager) {
  engine::AudioDevice::UseSilent();
  engine::Engine::Get().Reset();
  engine::Prefs::Reset();
  RegisterGameComponents();
  engine::Resources::SetRoot(BRIGADE_ASSETS_DIR);
  auto scene = engine::Resources::LoadTemplate("Scenes/Start");
  ASSERT_NE(scene, nullptr);
  scene->InstantiateAsScene();
  engine::Engine::Get().RunFrame(1.0f / 60.0f);

  EXPECT_EQ(GradeMgr::Instance().MaxExp(), 200) << "the grade was loaded";
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0);
  // The assertions on pointers stop the test at the first null, while the plain expectations let
  // the remaining managers still be checked.
  ASSERT_NE(ElevatorMgr::Instance().GetCurData(), nullptr);
  ASSERT_NE(WateringCarMgr::Instance().GetCurData(), nullptr);
  ASSERT_NE(FireEngineMgr::Instance().GetCurData().peopleDataInfo, nullptr);
  EXPECT_EQ(ElevatorMgr::Instance().Level(), 0);
  EXPECT_EQ(FireEngineMgr::Instance().Level(), 1);
  EXPECT_EQ(WateringCarMgr::Instance().Level(), 1);
  // The committed tables: nine shop items, seven sign-in days, five tasks.
  EXPECT_EQ(ShopMgr::Instance().itemInfoList.size(), 9u);
  EXPECT_EQ(TaskMgr::Instance().taskInfoList.size(), 5u);
  // The size is asserted, not just expected, because the next line indexes the first entry.
  ASSERT_EQ(SignMgr::Instance().signInfoList.size(), 7u);
  EXPECT_EQ(SignMgr::Instance().signInfoList[0]->signState, SignState::CanSign);
  EXPECT_EQ(ShopMgr::Instance().GetItemInfo(0)->itemState, ShopItemState::InUse);
  EXPECT_NE(AnalyticsManager::ServiceProvider(), nullptr) << "the start scene carries the bundle";
  engine::Engine::Get().Reset();
}

// Runs the built executable as a separate process on its own data folder, then inspects the files
// it left, so none of the in-process state above can affect the result.
TEST(FreshInstall, OneHeadlessFrameWritesNothingTheStartUpDoesNotWrite) {
  testing_support::TempFolder folder;
  const fs::path data = folder.path() / "data";
  // The single quotes keep a path with spaces as one shell argument.
  const std::string command =
      std::string("'") + BRIGADE_BINARY + "' --headless --frames 1 --data-dir '" + data.string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  const fs::path prefs = data / "prefs.db";
  ASSERT_TRUE(fs::exists(prefs));
  // Only the player's start-up payout (its carried-people counter, back to 0) and the report of the
  // first level's start (the bundle's game counter) may write.
  for (const std::string& key : StoredKeys(prefs)) {
    // Either key may be absent here; the loop only rejects others. The game counter is required
    // further down.
    EXPECT_TRUE(key == "PeopleNumber" || key == "TarnicBundle_GameCount") << "a fresh start-up wrote \"" << key << "\"";
  }
  auto store = engine::PrefsStore::Open(data);
  ASSERT_NE(store, nullptr);
  // Each expected value is also passed as the fallback, so an absent key passes and only a
  // differing stored value fails: no "Level" row reads as 1, but a stored 2 would fail.
  const struct {
    const char* key;
    int32_t value;
  } fresh[] = {{"Gold", 0},          {"Level", 1},         {"WateringCarData0", 0}, {"ElevatorData0", 0},
               {"EquipData0", 0},    {"ContainerData0", 0}, {"PeopleData0", 0},      {"PeopleNumber", 0},
               {"Grade", 1},         {"BestScore", 0},      {"SignInDay", 0},        {"UseItemID", 0},
               {"OpenMusic", 1},     {"OpenVirate", 1},     {"Elevator", 0},         {"FireEngine", 1},
               {"WateringCar", 1},   {"TaskComplete1", 0},  {"UnLockItemId2", 0},    {"TarnicBundle_SuccessfulGameCount", 0}};
  // Read as the game reads them: an absent key gives the key table's default.
  for (const auto& entry : fresh) EXPECT_EQ(store->GetInt(entry.key, entry.value), entry.value) << entry.key;
  // Absence needs HasKey, since GetInt with a fallback can't tell a missing key from a stored
  // value equal to it.
  EXPECT_FALSE(store->HasKey("LastSignedTime")) << "nothing is claimed at start-up";
  EXPECT_FALSE(store->HasKey("TarnicBundle_Level"));
  // Here the fallback 0 differs from the expected 1, so a missing counter fails.
  EXPECT_EQ(store->GetInt("TarnicBundle_GameCount", 0), 1) << "play started once";

  // Checked before the log is opened, so the file is known to come from the executable's run.
  ASSERT_TRUE(fs::exists(data / "analytics.db"));
  auto events = engine::EventLog::Open(data, "analytics.db");
  ASSERT_NE(events, nullptr);
  for (const auto& row : events->ReadAll()) {
    EXPECT_TRUE(row.event.kind == "progress" || row.event.kind == "design") << row.event.kind;
  }
}

}  // namespace
