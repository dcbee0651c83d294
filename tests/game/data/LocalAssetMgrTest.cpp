// The asset manager's resource paths, its failure texts, scene replacement, and the tables it serves.
#include "game/data/LocalAssetMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/GameComponents.h"
#include "game/data/RefDataMgr.h"
#include "game/data/RefShop.h"

using engine::LogLevel;

namespace {

const std::filesystem::path kAssets = BRIGADE_ASSETS_DIR;
// The fixtures sit in the tests folder next to the assets folder, so their path is found from the
// assets path.
const std::filesystem::path kPoolFixtures = kAssets.parent_path() / "tests" / "fixtures" / "pool";

// Each test starts from a reset engine with the silent audio device and the real assets folder.
// The manager is a shared instance that the tests reach by reference.
class LocalAssetMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::AudioDevice::UseSilent();
    engine::Engine::Get().Reset();
    RegisterGameComponents();
    engine::Resources::SetRoot(kAssets);
  }
  void TearDown() override { engine::Engine::Get().Reset(); }

  LocalAssetMgr& mgr = LocalAssetMgr::Instance();
  // As a member this is built before SetUp runs, so an error logged while setting up would also
  // count against the tests that expect none.
  engine::LogCapture log_;
};

TEST_F(LocalAssetMgrTest, EveryLoaderLogsItsOwnTextWithTheFullPathAndReturnsNothing) {
  struct Case {
    // The loaders return different types, so each call is reduced to whether it gave something
    // back. That lets one table cover them all.
    std::function<bool()> load;  // true when something came back
    std::string error;
  };
  // Each expected text spells out the path built from the arguments: Load_UI puts ui/Win_ before
  // the name, Load_UIPrefab puts ui/Prefab/ before it, and Load_Asset joins folder and name as
  // given.
  const std::vector<Case> cases = {
      {[&] { return mgr.Load_UI("Missing") != nullptr; }, "Failed UIPrb_Local from ui/Win_Missing"},
      {[&] { return mgr.Load_Prefab("Particles/Missing") != nullptr; }, "Failed Load_Prefab from Prefab/Particles/Missing"},
      {[&] { return mgr.Load_UIPrefab("WindowMissing") != nullptr; }, "Failed Load_UIPrefab from ui/Prefab/WindowMissing"},
      {[&] { return mgr.Load_UISprite("UI", "nothing") != nullptr; }, "Load_UISprite: sprite = Atlas/UI/nothing, failed!"},
      {[&] { return mgr.Load_Music("silence") != nullptr; }, "Failed Load_Music from Sound/silence"},
      {[&] { return mgr.Load_Avatar("nobody") != nullptr; }, "Failed Load_Avatar from Atlas/Avatar/nobody"},
      {[&] { return mgr.Load_Anim("still") != nullptr; }, "Failed Load_Anim from Atlas/Anim/still"},
      {[&] { return mgr.Load_Asset<nlohmann::json>("Materials", "missing") != nullptr; },
       "Failed Load_Asset from Materials/missing"},
      {[&] { return mgr.Load_Asset<engine::AudioClip>("Sound", "none") != nullptr; }, "Failed Load_Asset from Sound/none"},
  };
  for (const Case& c : cases) {
    // Without this, the count of exactly one error below would include those of the earlier cases.
    log_.Clear();
    EXPECT_FALSE(c.load()) << c.error;
    EXPECT_TRUE(log_.Has(LogLevel::Error, c.error)) << c.error;
    EXPECT_EQ(log_.CountLevel(LogLevel::Error), 1) << c.error;
  }
}

TEST_F(LocalAssetMgrTest, RefDataCallsBackAtOnceWithTheTextOrWithNothing) {
  int calls = 0;
  const engine::TextAsset* received = nullptr;
  // The callback captures locals by reference and the result is checked on the next statement.
  // This relies on the call being made before Load_RefData returns.
  mgr.Load_RefData("shop", [&](const engine::TextAsset* text) {
    ++calls;
    received = text;
  });
  ASSERT_EQ(calls, 1);
  ASSERT_NE(received, nullptr);
  EXPECT_EQ(received->name, "shop");

  // received still holds the shop asset at this point, so finding null afterwards proves that the
  // callback ran with null and was not merely skipped.
  mgr.Load_RefData("nothing", [&](const engine::TextAsset* text) {
    ++calls;
    received = text;
  });
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(received, nullptr);
  EXPECT_TRUE(log_.Has(LogLevel::Error, "Failed Load_RefData from refdata/nothing"));
}

TEST_F(LocalAssetMgrTest, TheReferenceTablesLoadThroughTheAssetManager) {
  // The cache and the loading state are static and outlive a test. They are cleared so that the
  // nine records counted below can come only from this load.
  RefShop::cacheMap.Clear();
  RefDataMgr::pendings = 0;
  RefDataMgr::tableRequest = nullptr;
  RefDataMgr::Instance().InitBasic();
  EXPECT_EQ(RefShop::cacheMap.size(), 9u);
  // Zero here means that no table is still waited for when InitBasic returns.
  EXPECT_EQ(RefDataMgr::pendings, 0);
  EXPECT_EQ(log_.CountLevel(LogLevel::Error), 0);
}

TEST_F(LocalAssetMgrTest, LoadsEachKindFromItsFolder) {
  EXPECT_TRUE(mgr.Load_Prefab("Particles/FX_Gold"));
  auto clip = mgr.Load_Music("coin");
  // A missing clip must end the test here, since the next line reads through the pointer.
  ASSERT_TRUE(clip);
  EXPECT_GT(clip->length, 0.3f);
  // The type argument chooses how the file is read: the material comes back as parsed JSON, the
  // table further down as text.
  auto material = mgr.Load_Asset<nlohmann::json>("Materials/Particles", "Gold");
  ASSERT_TRUE(material);
  EXPECT_TRUE(material->contains("color"));
  EXPECT_TRUE(mgr.Load_Asset<engine::TextAsset>("refdata", "task"));
  EXPECT_EQ(log_.CountLevel(LogLevel::Error), 0);
}

TEST_F(LocalAssetMgrTest, LoadSceneReplacesTheSceneAndKeepsWhatSurvivesSceneLoads) {
  // The small scene used here lives among the pool fixtures and not in the shipped assets.
  engine::Resources::SetRoot(kPoolFixtures);
  engine::SceneObject* old = engine::SceneObject::Create("OldRoot");
  engine::SceneObject* kept = engine::SceneObject::Create("Kept");
  engine::World::Get().KeepAlive(*kept);
  // These references turn empty when their object is destroyed. The raw pointers could not be
  // tested after the scene change, because old would be dangling.
  const engine::Ref<engine::SceneObject> oldRef(old), keptRef(kept);

  mgr.Load_Scene("Mini");
  EXPECT_TRUE(log_.Has(LogLevel::Warning, "Load_Scene : Mini"));
  EXPECT_EQ(engine::World::Get().sceneName(), "Mini");
  // The new name is already visible before this frame; the fate of the old objects is checked
  // after it, once the engine has had a frame to carry out the change.
  engine::Engine::Get().RunFrame(1.0f / 60.0f);
  EXPECT_FALSE(oldRef);
  EXPECT_TRUE(keptRef);
  EXPECT_NE(engine::World::Get().FindObjectByName("Ground"), nullptr);
  EXPECT_NE(engine::World::Get().FindObjectByName("Sky"), nullptr);

  // Loading a scene that does not exist logs the same opening warning and then an error with the
  // path. The objects of Mini have to outlive the frame that follows.
  mgr.Load_Scene("Nowhere");
  engine::Engine::Get().RunFrame(1.0f / 60.0f);
  EXPECT_TRUE(log_.Has(LogLevel::Warning, "Load_Scene : Nowhere"));
  EXPECT_TRUE(log_.HasPart(LogLevel::Error, "Scenes/Nowhere"));
  EXPECT_NE(engine::World::Get().FindObjectByName("Ground"), nullptr) << "a missing scene leaves the current one";
}

}  // namespace
