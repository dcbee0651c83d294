// The bundle component's start-up checks, its settings resource and its log lines.
#include "game/SDKBundle/TarnicSDKBundle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/GameComponents.h"
#include "game/SDKBundle/AnalyticsManager.h"
#include "game/SDKBundle/AnalyticsServiceProvider.h"
#include "game/SDKBundle/AttributionSdk.h"
#include "game/SDKBundle/SDKBundle.h"
#include "game/SDKBundle/SDKBundleSettings.h"
#include "helpers/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

// The smallest template that holds the bundle. Whether it becomes a root object depends on the
// parent given to Build.
constexpr const char* kBundleObject = R"({"name": "TarnicSDKBundle", "components": [{"type": "TarnicSDKBundle"}]})";

// Each test picks a resource root, builds the bundle from JSON so that its start-up checks run,
// then judges the result by the registered instance, the analytics provider and the captured log.
class TarnicSDKBundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Get().Reset();
    engine::Prefs::Reset();
    // Templates name components by type string, so the game's types are registered before a test
    // parses one.
    RegisterGameComponents();
    // The committed assets are the default root. Tests that need other settings, or none, replace
    // it through UseSettings before building the bundle.
    engine::Resources::SetRoot(BRIGADE_ASSETS_DIR);
  }
  void TearDown() override {
    engine::Engine::Get().Reset();
    // Drops the fixed time that the log format test sets, so later tests do not run with it.
    engine::Clock::SetOverride(std::nullopt);
  }

  // A parse error is recorded as a test failure with its message and gives null instead of a
  // crash. A null parent places the object at the root.
  static engine::SceneObject* Build(const std::string& json, engine::Transform* parent = nullptr) {
    std::string error;
    auto t = engine::Template::Parse(json, "test.json", &error);
    EXPECT_NE(t, nullptr) << error;
    return t ? t->Instantiate(parent) : nullptr;
  }
  // A resource root holding only the given settings file (or none).
  void UseSettings(const std::string* json) {
    fs::create_directories(root_.path() / "SDKBundle");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything loads it. With null only the empty folder exists.
    if (json) std::ofstream(root_.path() / "SDKBundle" / "Settings.json") << *json;
    engine::Resources::SetRoot(root_.path());
  }

  testing_support::TempFolder root_;
  // Fixture members are constructed before SetUp runs, so the capture is already in place when a
  // bundle starts up.
  engine::LogCapture log_;
};

TEST_F(TarnicSDKBundleTest, LogLinesCarryTheLocalTimeTheBundleTagAndTheCallersTag) {
  // A single-digit month and day and an afternoon hour show the format: no zero padding for these,
  // and 15:04:05 becomes 3:04:05 PM.
  engine::Clock::SetOverride(engine::DateTime(2024, 3, 7, 15, 4, 5));
  EXPECT_EQ(TarnicLog::Format("TarnicSDKBundle", "Initializing Analytics"),
            "3/7/2024 3:04:05 PM - SDKBundle/TarnicSDKBundle: Initializing Analytics");
  TarnicLog::SetEnabled(true);
  TarnicLog::Warning("Queue", "slow");
  TarnicLog::Error("Queue", "down");
  EXPECT_TRUE(log_.Has(LogLevel::Warning, "3/7/2024 3:04:05 PM - SDKBundle/Queue: slow"));
  EXPECT_TRUE(log_.Has(LogLevel::Error, "3/7/2024 3:04:05 PM - SDKBundle/Queue: down"));
}

TEST_F(TarnicSDKBundleTest, TheCommittedSettingsCarryNoKeysAndEnableTheLocalService) {
  const SDKBundleSettings* settings = SDKBundle::Settings();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(SDKBundle::IsAnalyticsServiceEnabled());
  EXPECT_FALSE(SDKBundle::IsAttributionEnabled());
  // Testing empty() instead of comparing strings means a failure prints only true or false, not
  // the value found.
  for (const std::string* value :
       {&settings->analyticsServiceAndroidGameKey, &settings->analyticsServiceAndroidSecretKey,
        &settings->analyticsServiceIosGameKey, &settings->analyticsServiceIosSecretKey, &settings->socialAppId,
        &settings->attributionIosAppToken, &settings->attributionAndroidAppToken, &settings->editorAdvertisingId}) {
    EXPECT_TRUE(value->empty()) << "deployment values never live in the repository";
  }
  EXPECT_EQ(SDKBundle::Version, std::string("1.0.4"));
}

TEST_F(TarnicSDKBundleTest, RootBundleStaysAcrossScenesAndBringsAnalyticsUp) {
  engine::SceneObject* object = Build(kBundleObject);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(TarnicSDKBundle::Instance(), object->GetComponent<TarnicSDKBundle>());
  // Being kept alive is what carries the first bundle into later scenes, where another copy may be
  // built.
  EXPECT_TRUE(engine::World::Get().IsKeptAlive(*object));
  EXPECT_TRUE(log_.HasPart(LogLevel::Info, "- SDKBundle/TarnicSDKBundle: Initializing Analytics"));
  ASSERT_NE(AnalyticsManager::ServiceProvider(), nullptr);
  EXPECT_TRUE(AnalyticsManager::ServiceProvider()->queue().initialized()) << "consent is granted";
  EXPECT_EQ(object->GetComponent<AttributionSdk>(), nullptr) << "attribution is off in the committed settings";

  // A bundle in a later scene removes itself.
  const engine::Ref<engine::SceneObject> second = Build(kBundleObject);
  // The handle still holds right after the build, so the copy is removed during the following
  // frame and not while it is being instantiated. A Ref can be tested after that; a raw pointer
  // would dangle.
  ASSERT_TRUE(second);
  engine::Engine::Get().RunFrame(1.0f / 60.0f);
  EXPECT_FALSE(second) << "the copy's object is destroyed";
  EXPECT_EQ(TarnicSDKBundle::Instance(), object->GetComponent<TarnicSDKBundle>());
}

TEST_F(TarnicSDKBundleTest, BundleBelowTheRootIsRefused) {
  engine::SceneObject* parent = engine::SceneObject::Create("UI");
  // The parent makes this bundle a child. It logs the error, does not become the instance and
  // leaves analytics without a provider.
  Build(kBundleObject, &parent->transform());
  EXPECT_TRUE(log_.HasPart(LogLevel::Error, "TarnicSDKBundle prefab HAS to be at the ROOT level!"));
  EXPECT_EQ(TarnicSDKBundle::Instance(), nullptr);
  EXPECT_EQ(AnalyticsManager::ServiceProvider(), nullptr);
}

TEST_F(TarnicSDKBundleTest, MissingSettingsAreReportedAndTheGameGoesOn) {
  UseSettings(nullptr);
  Build(kBundleObject);
  EXPECT_TRUE(log_.HasPart(LogLevel::Error, "Can't find TarnicSDKBundle Settings file."));
  EXPECT_EQ(TarnicSDKBundle::Instance(), nullptr);
  // Reporting goes through static calls, so it works with no bundle instance, and the start is
  // still counted in Prefs.
  SDKBundle::OnGameStarted("1");  // reporting never fails
  EXPECT_EQ(engine::Prefs::Get().GetInt("TarnicBundle_GameCount", 0), 1);
}

TEST_F(TarnicSDKBundleTest, DeploymentValuesNeverReachTheLog) {
  // Each value is distinctive enough to search for in the log. The Android token has spaces around
  // and inside it to exercise the clean-up.
  const std::string json = R"({"analyticsServiceEnabled": true, "analyticsServiceAndroidGameKey": "GK-7781",
    "analyticsServiceAndroidSecretKey": "SK-9931", "socialAppId": "APP-5150", "attributionEnabled": true,
    "attributionAndroidAppToken": " tok 42 ", "attributionIosAppToken": "IOS-TOK"})";
  UseSettings(&json);
  engine::SceneObject* object = Build(kBundleObject);
  SDKBundle::OnGameStarted("1");
  SDKBundle::GameSuccess("1");

  // All spaces go, not only the outer ones: " tok 42 " becomes "tok42".
  EXPECT_EQ(SDKBundle::getToken(), "tok42");
  EXPECT_NE(object->GetComponent<AttributionSdk>(), nullptr) << "attribution on adds its component";
  // Without this check an empty capture would let the search below pass without looking at a
  // single line.
  EXPECT_FALSE(log_.entries().empty());
  for (const auto& entry : log_.entries()) {
    for (const char* secret : {"GK-7781", "SK-9931", "APP-5150", "tok 42", "IOS-TOK"}) {
      EXPECT_EQ(entry.text.find(secret), std::string::npos) << entry.text;
    }
  }
}

TEST_F(TarnicSDKBundleTest, SettingOfTheWrongKindIsNamedAndKeepsItsDefault) {
  // A string stands where a bool belongs and a number where a string belongs. Loading still
  // succeeds, both fields keep their defaults, and the log names each key.
  const std::string json = R"({"analyticsServiceEnabled": "yes", "socialAppId": 12})";
  UseSettings(&json);
  const auto settings = SDKBundleSettings::Load();
  ASSERT_TRUE(settings.has_value());
  EXPECT_FALSE(settings->analyticsServiceEnabled);
  EXPECT_TRUE(settings->socialAppId.empty());
  EXPECT_TRUE(log_.HasPart(LogLevel::Error, "\"analyticsServiceEnabled\""));
  EXPECT_TRUE(log_.HasPart(LogLevel::Error, "\"socialAppId\""));
}

TEST_F(TarnicSDKBundleTest, ComingBackFromAPauseRaisesTheResumeEvent) {
  engine::SceneObject* object = Build(kBundleObject);
  int resumed = 0;
  // The handler captures the local counter by reference and the event outlives this test, so it
  // has to be removed by its id before the function returns.
  const int id = AnalyticsManager::OnGameResumedEvent.Add([&] { ++resumed; });
  // Entering the pause raises nothing; only the call with false, on the way back, does.
  object->GetComponent<TarnicSDKBundle>()->OnApplicationPause(true);
  EXPECT_EQ(resumed, 0);
  object->GetComponent<TarnicSDKBundle>()->OnApplicationPause(false);
  EXPECT_EQ(resumed, 1);
  AnalyticsManager::OnGameResumedEvent.Remove(id);
}

}  // namespace
