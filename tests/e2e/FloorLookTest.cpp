// The looks inside the building: each floor of each layout is reached by the moves a player's swipes
// make, and ends framed there, on the elevator or stepped off it.
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/SceneLoader.h"
#include "game/data/LocalSave.h"
#include "game/ui/UIPreview.h"
#include "tests/e2e/PlayThroughTouches.h"

namespace {

class FloorLookTest : public e2e::PlayThroughTouches, public ::testing::WithParamInterface<int> {
 protected:
  FloorLookTest() : PlayThroughTouches(Setup{.saveOnFile = false}) {}
};

TEST_P(FloorLookTest, EachFloorIsReachedAndFramedAndAFloorTheLayoutLacksIsRefused) {
  const int level = GetParam();
  // Layout 1 has two floors and the others three, so level 1 runs three looks (floor-1, ride-2,
  // floor-2) and a three-floor level runs five.
  const int floors = LevelMgr::LayoutOf(level) == 1 ? 2 : 3;
  for (int floor = 1; floor <= floors; ++floor) {
    for (const std::string kind : {"ride-", "floor-"}) {
      // There is no ride to the ground floor; the last check below expects that name to be
      // refused.
      if (floor == 1 && kind == "ride-") continue;
      const std::string name = kind + std::to_string(floor);
      SCOPED_TRACE(name + " on level " + std::to_string(level));
      // Each look starts from a reset engine and a newly loaded scene, so the floor the previous
      // look ended on cannot satisfy this one's wait.
      engine::Engine::Get().Reset();
      RegisterGameComponents();
      LocalSave::SetInt("Level", level);
      ASSERT_TRUE(engine::SceneLoader::Load("Scenes/Start"));
      Frames(3);
      std::string error;
      ASSERT_TRUE(UIPreview::Apply(name, error)) << error;
      const PlayerState there = kind == "ride-" ? PlayerState::Elevator : PlayerState::Building;
      ASSERT_TRUE(Until([&] { return !P().isElevatorMove && P().state == there && P().curFloor == floor; }, 12.0f));
      // Half a second more at 60 frames a second, to catch a move that starts again after the
      // arrival.
      Frames(30);
      EXPECT_FALSE(P().isElevatorMove) << "the moves are over";
      EXPECT_NEAR(Pos().y, PlayerMgr::FloorHeight(floor), 0.05f);
    }
  }
  // Asked in the scene the last look left: floor-3 on level 1, floor-4 where there are three
  // floors.
  std::string error;
  EXPECT_FALSE(UIPreview::Apply("floor-" + std::to_string(floors + 1), error));
  EXPECT_NE(error.find("no floor " + std::to_string(floors + 1)), std::string::npos) << error;
  EXPECT_FALSE(UIPreview::Apply("ride-1", error));
}

INSTANTIATE_TEST_SUITE_P(Layouts, FloorLookTest, ::testing::Values(1, 2, 3));

}  // namespace
