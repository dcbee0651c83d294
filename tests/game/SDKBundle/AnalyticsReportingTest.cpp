// Level reports through the bundle: the stored counters and last level, the service queue before and
// after initialisation, consent, and the rows that reach analytics.db.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/store/EventLog.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/SDKBundle/AnalyticsManager.h"
#include "game/SDKBundle/AnalyticsService.h"
#include "game/SDKBundle/AnalyticsServiceProvider.h"
#include "game/SDKBundle/AnalyticsStorageHelper.h"
#include "game/SDKBundle/SDKBundle.h"
#include "game/SDKBundle/SDKBundleSettings.h"
#include "helpers/SqliteShell.h"
#include "helpers/TempFolder.h"

namespace {

using Provider = SDKBundle::AnalyticsProvider;

// Starts each test with a reset engine and cleared prefs, so the absolute counts expected below (a
// game count of 1, then 2) hold whatever ran before.
class AnalyticsReporting : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Get().Reset();
    engine::Prefs::Reset();
  }
  // Only the engine is reset here; stored prefs stay until the next SetUp clears them.
  void TearDown() override { engine::Engine::Get().Reset(); }

  // "kind|status|progress|score|event_name" per delivered row.
  static std::vector<std::string> Delivered() {
    std::vector<std::string> out;
    AnalyticsService* service = AnalyticsService::Ensure();
    // Without an event log the list is simply empty, so a check for no delivered rows passes both
    // when no log is open and when the log has no rows.
    if (service->eventLog() == nullptr) return out;
    for (const auto& row : service->eventLog()->ReadAll()) {
      const auto& e = row.event;
      // A field the event lacks becomes empty text between the bars, so a missing score and a
      // score of 0 stay distinct: "progress|1|game||" has no score, "progress|2|game|0|" has one.
      out.push_back(e.kind + "|" + (e.status ? std::to_string(*e.status) : "") + "|" + e.progress.value_or("") + "|" +
                    (e.score ? std::to_string(*e.score) : "") + "|" + e.eventName.value_or(""));
    }
    return out;
  }
  // Default settings leave the service off, so tests that expect rows through the manager must
  // switch it on.
  static SDKBundleSettings ServiceOn() {
    SDKBundleSettings settings;
    settings.analyticsServiceEnabled = true;
    return settings;
  }
};

// Nothing is initialised here: the counters, the started flag and the last level work without the
// analytics service.
TEST_F(AnalyticsReporting, StartAndSuccessCountOnceEachAndKeepTheLevel) {
  SDKBundle::OnGameStarted("3");
  EXPECT_TRUE(AnalyticsManager::HasGameStarted());
  SDKBundle::GameSuccess("3");
  EXPECT_FALSE(AnalyticsManager::HasGameStarted());
  EXPECT_EQ(AnalyticsStorageHelper::GetGameCount(), 1);
  EXPECT_EQ(AnalyticsStorageHelper::GetSuccessfulGameCount(), 1);
  EXPECT_EQ(engine::Prefs::Get().GetString("TarnicBundle_Level", ""), "3");

  // The second run raises the game count from 1 to 2 and leaves the wins at 1, yet a failed level
  // is still remembered as the last one.
  SDKBundle::OnGameStarted("4");
  SDKBundle::GameFailed("4");
  EXPECT_EQ(engine::Prefs::Get().GetInt("TarnicBundle_GameCount", 0), 2);
  EXPECT_EQ(engine::Prefs::Get().GetInt("TarnicBundle_SuccessfulGameCount", 0), 1) << "a failure is not a win";
  EXPECT_EQ(AnalyticsStorageHelper::GetLastLevel(), "4");
}

TEST_F(AnalyticsReporting, FinishWithoutALevelDeletesTheLastLevelAndReportsGame) {
  AnalyticsManager::Initialize(ServiceOn());
  SDKBundle::GameSuccess("2");
  // The key has to exist at this point, or its absence further down would prove nothing about
  // deletion.
  ASSERT_TRUE(engine::Prefs::Get().HasKey("TarnicBundle_Level"));

  SDKBundle::OnGameStarted("");
  SDKBundle::GameFinished(true, "");

  EXPECT_FALSE(engine::Prefs::Get().HasKey("TarnicBundle_Level"));
  EXPECT_EQ(AnalyticsStorageHelper::GetSuccessfulGameCount(), 2);
  // The first row comes from the setup win on level 2. The next two carry "game" in place of the
  // empty level; a start is status 1 and has no score, a win is status 2 with score 0.
  EXPECT_EQ(Delivered(), (std::vector<std::string>{"progress|2|2|0|", "progress|1|game||", "progress|2|game|0|"}));
}

TEST_F(AnalyticsReporting, EventsQueuedBeforeInitialisationAreDeliveredInOrderAfterwards) {
  // The provider is created directly instead of through the manager, which gives the test a moment
  // where it exists but is not yet initialised.
  AnalyticsServiceProvider provider;
  SDKBundle::OnGameStarted("1");
  // A loss is status 3, and the score of 12.5 arrives as the whole number 12.
  SDKBundle::OnGameFinished(false, 12.5f, "1");
  SDKBundle::TrackCustomEvent("shop_opened", {}, "design", {Provider::AnalyticsService});
  EXPECT_EQ(provider.queue().pendingCount(), 3u);
  EXPECT_TRUE(Delivered().empty());

  // The argument is the user's consent. The queue is emptied inside this call: the checks below
  // follow without any frame or update in between.
  provider.Initialize(true);

  EXPECT_EQ(provider.queue().pendingCount(), 0u);
  EXPECT_EQ(Delivered(), (std::vector<std::string>{"progress|1|1||", "progress|3|1|12|", "design||||shop_opened"}));
  SDKBundle::OnGameStarted("2");  // once initialised, straight through
  EXPECT_EQ(Delivered().back(), "progress|1|2||");
}

TEST_F(AnalyticsReporting, RefusedConsentDropsQueuedAndLaterEvents) {
  AnalyticsServiceProvider provider;
  SDKBundle::OnGameStarted("1");
  provider.Initialize(false);
  // Reported after the refusal, so the empty queue below shows that later events are not collected
  // either, not just that the waiting one was dropped.
  SDKBundle::GameSuccess("1");

  EXPECT_TRUE(provider.queue().disabled());
  EXPECT_EQ(provider.queue().pendingCount(), 0u);
  EXPECT_TRUE(Delivered().empty());
  EXPECT_EQ(AnalyticsStorageHelper::GetSuccessfulGameCount(), 1) << "the bundle's own counters still count";
}

TEST_F(AnalyticsReporting, CustomEventsReachTheServiceOnlyWhenItIsNamed) {
  AnalyticsManager::Initialize(ServiceOn());
  SDKBundle::TrackCustomEvent("own_only", {}, "design", {Provider::TarnicAnalytics});
  // An empty provider list is taken literally: the event is not forwarded to the service by
  // default.
  SDKBundle::TrackCustomEvent("nobody", {}, "design", {});
  SDKBundle::TrackCustomEvent("both", {{"where", "shop"}}, "design", {Provider::TarnicAnalytics, Provider::AnalyticsService});
  EXPECT_EQ(Delivered(), std::vector<std::string>{"design||||both"});
}

TEST_F(AnalyticsReporting, ServiceDisabledInTheSettingsForwardsNothing) {
  // The provider stays null in this case, so code that asks the manager for it must allow for
  // that.
  AnalyticsManager::Initialize(SDKBundleSettings{});
  EXPECT_EQ(AnalyticsManager::ServiceProvider(), nullptr);
  SDKBundle::OnGameStarted("1");
  EXPECT_TRUE(Delivered().empty());
  EXPECT_EQ(AnalyticsStorageHelper::GetGameCount(), 1);
}

TEST_F(AnalyticsReporting, EventsLandInAnalyticsDbInTheDataFolder) {
  if (!testing_support::HaveSqliteShell()) GTEST_SKIP() << "sqlite3 shell not installed";
  testing_support::TempFolder folder;
  // Set before Initialize so that the database is created in the temporary folder.
  AnalyticsService::SetDataFolder(folder.path());
  AnalyticsManager::Initialize(ServiceOn());

  SDKBundle::OnGameStarted("3");
  SDKBundle::GameSuccess("3");
  SDKBundle::TrackCustomEvent("reward_taken", {}, "design", {Provider::AnalyticsService});

  // In LIKE each underscore matches exactly one character, so the final 1 confirms a time shaped
  // like 2027-01-02T23:30:05.123Z without fixing its value. Columns without a value print as
  // nothing between the bars, and ordering by id gives the order of insertion.
  EXPECT_EQ(testing_support::SqliteShell(folder.path() / "analytics.db",
                                         "SELECT kind, status, progress, score, event_name, value, "
                                         "time LIKE '____-__-__T__:__:__.___Z' FROM events ORDER BY id;"),
            "progress|1|3||||1\n"
            "progress|2|3|0|||1\n"
            "design||||reward_taken||1\n");
  // The folder is a static setting that outlives this test while the temporary folder does not, so
  // it is cleared for the tests that follow. The checks above are EXPECTs, which do not return
  // early, so a failed one still gets here.
  AnalyticsService::SetDataFolder({});
}

}  // namespace
