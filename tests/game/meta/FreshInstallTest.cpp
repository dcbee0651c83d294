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
#include "game/SDKBundle/AnalyticsStorageHelper.h"
#include "game/core/GameStateMgr.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/ElevatorMgr.h"
#include "game/economy/FireEngineMgr.h"
#include "game/economy/WateringCarMgr.h"
#include "game/meta/GradeMgr.h"
#include "game/meta/ScoreMgr.h"
#include "game/meta/SettingsMgr.h"
#include "game/meta/ShopMgr.h"
#include "game/meta/SignMgr.h"
#include "game/meta/TaskMgr.h"
#include "helpers/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Every key of a prefs.db, read with SQLite itself so nothing the store would hide is missed.
std::set<std::string> StoredKeys(const fs::path& file) {
  std::set<std::string> keys;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key FROM prefs", -1, &statement, nullptr) == SQLITE_OK) {
      while (sqlite3_step(statement) == SQLITE_ROW) {
        keys.insert(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
      }
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return keys;
}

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
  ASSERT_NE(ElevatorMgr::Instance().GetCurData(), nullptr);
  ASSERT_NE(WateringCarMgr::Instance().GetCurData(), nullptr);
  ASSERT_NE(FireEngineMgr::Instance().GetCurData().peopleDataInfo, nullptr);
  EXPECT_EQ(ElevatorMgr::Instance().Level(), 0);
  EXPECT_EQ(FireEngineMgr::Instance().Level(), 1);
  EXPECT_EQ(WateringCarMgr::Instance().Level(), 1);
  // The committed tables: nine shop items, seven sign-in days, five tasks.
  EXPECT_EQ(ShopMgr::Instance().itemInfoList.size(), 9u);
  EXPECT_EQ(TaskMgr::Instance().taskInfoList.size(), 5u);
  ASSERT_EQ(SignMgr::Instance().signInfoList.size(), 7u);
  EXPECT_EQ(SignMgr::Instance().signInfoList[0]->signState, SignState::CanSign);
  EXPECT_EQ(ShopMgr::Instance().GetItemInfo(0)->itemState, ShopItemState::InUse);
  EXPECT_NE(AnalyticsManager::ServiceProvider(), nullptr) << "the start scene carries the bundle";

  // The game's own getters give the key table's defaults.
  EXPECT_EQ(GradeMgr::Instance().CurGrade(), 1);
  EXPECT_EQ(ScoreMgr::Instance().BestScore(), 0);
  EXPECT_TRUE(SettingsMgr::Instance().OpenMusic());
  EXPECT_TRUE(SettingsMgr::Instance().OpenVirate());
  EXPECT_EQ(SignMgr::Instance().SignDay(), 0);
  EXPECT_EQ(ShopMgr::Instance().UseItemId(), 0);
  EXPECT_EQ(ElevatorMgr::Instance().GetCurData()->DataLevel(), 0);
  EXPECT_EQ(WateringCarMgr::Instance().GetCurData()->DataLevel(), 0);
  const FireEngineData engineData = FireEngineMgr::Instance().GetCurData();
  ASSERT_TRUE(engineData.equipDataInfo && engineData.containerDataInfo);
  EXPECT_EQ(engineData.equipDataInfo->DataLevel(), 0);
  EXPECT_EQ(engineData.containerDataInfo->DataLevel(), 0);
  EXPECT_EQ(engineData.peopleDataInfo->DataLevel(), 0);
  for (const auto& task : TaskMgr::Instance().taskInfoList) {
    EXPECT_EQ(task->taskState, TaskState::Doing) << task->refTask.TaskId;
  }
  for (const auto& item : ShopMgr::Instance().itemInfoList) {
    if (item->refShop.ItemId != 0) EXPECT_EQ(item->itemState, ShopItemState::Lock) << item->refShop.ItemId;
  }

  // Play starts in the main state and reports the start of level 1, once.
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
  EXPECT_EQ(AnalyticsStorageHelper::GetGameCount(), 1) << "play started without reporting the level start";
  engine::Engine::Get().Reset();
}

TEST(FreshInstall, OneHeadlessFrameWritesNothingTheStartUpDoesNotWrite) {
  testing_support::TempFolder folder;
  const fs::path data = folder.path() / "data";
  const std::string command =
      std::string("'") + BRIGADE_BINARY + "' --headless --frames 1 --data-dir '" + data.string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  const fs::path prefs = data / "prefs.db";
  ASSERT_TRUE(fs::exists(prefs));
  // Only the player's start-up payout (its carried-people counter, back to 0) and the report of the
  // first level's start (the bundle's game counter) may write.
  for (const std::string& key : StoredKeys(prefs)) {
    EXPECT_TRUE(key == "PeopleNumber" || key == "TarnicBundle_GameCount") << "a fresh start-up wrote \"" << key << "\"";
  }
  auto store = engine::PrefsStore::Open(data);
  ASSERT_NE(store, nullptr);
  // The payout's counter is the one key that may be written, and then as 0.
  if (store->HasKey("PeopleNumber")) EXPECT_EQ(store->GetInt("PeopleNumber", -1), 0);
  // Every other key of the table is absent, so the game reads its default (the getters are held
  // to those defaults above).
  for (const char* key : {"Gold", "Level", "WateringCarData0", "ElevatorData0", "EquipData0", "ContainerData0",
                          "PeopleData0", "Grade", "BestScore", "SignInDay", "LastSignedTime", "UseItemID",
                          "OpenMusic", "OpenVirate", "Elevator", "FireEngine", "WateringCar", "TaskComplete1",
                          "UnLockItemId0", "UnLockItemId2", "NewItemId2", "Fire0", "Target0", "HumanSaved0",
                          "Human_0_0", "Reward0", "TarnicBundle_SuccessfulGameCount", "TarnicBundle_Level"}) {
    EXPECT_FALSE(store->HasKey(key)) << key;
  }

  ASSERT_TRUE(fs::exists(data / "analytics.db"));
  auto events = engine::EventLog::Open(data, "analytics.db");
  ASSERT_NE(events, nullptr);
  // A level start is a progress event with status Start and the level as text; the bundle counts
  // the starts it reported in the store. Both agree: level 1 started once, in the first frame.
  int starts = 0;
  for (const auto& row : events->ReadAll()) {
    EXPECT_TRUE(row.event.kind == "progress" || row.event.kind == "design") << row.event.kind;
    if (row.event.kind == "progress" && row.event.status == 1) {
      ++starts;
      EXPECT_EQ(row.event.progress.value_or(""), "1") << "the first level is level 1";
    }
  }
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(store->GetInt("TarnicBundle_GameCount", 0), starts) << "reported and counted level starts differ";
}

}  // namespace
