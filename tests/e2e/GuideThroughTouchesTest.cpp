// The first level played through touches by following the guide: each gesture's hint appears once, when
// its swipe is the next step, and goes when the swipe is made; the goal pointer names the next thing to
// do in each situation (the free car, a fire, the spraying, the SAFE pad with people following, the
// elevator's station when only an upper floor is left, the platform, the floor above).
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/SceneLoader.h"
#include "engine/ui/Button.h"
#include "game/data/LocalSave.h"
#include "game/data/SaveKeys.h"
#include "game/data/SoundNames.h"
#include "game/economy/BaseDataInfo.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/UpgradeKind.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/Target.h"
#include "game/ui/MainWindow.h"
#include "tests/e2e/PlayThroughTouches.h"
#include "tests/helpers/CountedSound.h"

namespace {

// Every hint that comes up, in order, frame by frame.
class HintLog : public engine::Component {
 public:
  std::vector<Gesture> appeared;
  void Update() override {
    MainWindow* w = MainWindow::Instance();
    const Gesture now = w ? w->moveHint().showing() : Gesture::None;
    if (now != last_ && now != Gesture::None) appeared.push_back(now);
    last_ = now;
  }

 private:
  Gesture last_ = Gesture::None;
};

class GuideThroughTouches : public e2e::PlayThroughTouches {
 protected:
  // High on the screen: the stations' panels fill its lower half.
  GuideThroughTouches() : PlayThroughTouches(Setup{.from = {540.0f, 1400.0f}}) {}

  void Start() {
    ASSERT_TRUE(engine::SceneLoader::Load("Scenes/Start"));
    Frames(3);
    w_ = MainWindow::Instance();
    ASSERT_NE(w_, nullptr);
    log_ = engine::SceneObject::Create("HintLog")->AddComponent<HintLog>();
  }
  const Goal& G() const { return w_->goalPointer().goal(); }
  Gesture Hint() const { return w_->moveHint().showing(); }
  AreaType StationOf(const Goal& g) const { return w_->goalPointer().situation().stations.at(size_t(g.index)).type; }
  bool Idle() const { return !P().isElevatorMove; }
  // Walks along the corridor with the finger held until `done`.
  template <class F>
  bool WalkCorridor(float x, F done, float seconds) {
    const glm::vec2 by(x < Pos().x ? 250.0f : -250.0f, 0.0f);
    Press(by);
    const bool ok = Until(done, seconds);
    Lift(by);
    return ok;
  }
  // Walks on the ground the way the pointer shows, with the finger held, until `done`.
  template <class F>
  bool FollowOnGround(F done, float seconds) {
    glm::vec2 by = SteerToward(G().way);
    Press(by);
    bool ok = false;
    for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !(ok = done()); ++i) {
      if (i % 6 == 0) platform_.Drag(from_ + (by = SteerToward(G().way)));
      Frames(1);
    }
    Lift(by);
    return ok;
  }
  // A thumb's swipe: a quarter of a second from down to up.
  void ThumbSwipe(glm::vec2 by) {
    platform_.PointerDown(from_);
    Frames(1);
    for (int i = 1; i <= 15; ++i) {
      platform_.Drag(from_ + by * (static_cast<float>(i) / 15.0f));
      Frames(1);
    }
    Lift(by);
  }
  // The fire of the level's room at index `room`.
  static FireProxy* FireOf(size_t room) { return L().targetList.at(room)->fire; }
  static bool Near(glm::vec3 a, glm::vec3 b) { return glm::distance(a, b) < 1e-3f; }

  MainWindow* w_ = nullptr;
  HintLog* log_ = nullptr;
};

TEST_F(GuideThroughTouches, EachHintOnceWhenNeededAndThePointerOnTheNextThingToDo) {
  Start();
  engine::SilentBackend& sound = testing_support::CountedSound();  // from after the drag hint came up
  const int32_t people = static_cast<int32_t>(L().humanList.size());

  // A fresh start: the drag hint, and the pointer at the first car, which is free.
  EXPECT_EQ(Hint(), Gesture::Walk);
  ASSERT_EQ(G().kind, GoalKind::Station);
  ASSERT_EQ(StationOf(G()), AreaType::WateringCar);
  EXPECT_TRUE(w_->goalPointer().shown());
  const glm::vec3 bay = G().target;
  ASSERT_TRUE(WalkOnGround(bay, [&] { return w_->singleBtnRoot->gameObject().activeSelf(); }, 8.0f));
  EXPECT_NE(Hint(), Gesture::Walk) << "the first walk ends the drag hint";
  Frames(30);
  EXPECT_FALSE(w_->goalPointer().shown()) << "out from under the panel";
  Tap(Centre(w_->singleItemView->btnData));
  Frames(10);

  // Then the nearest fire of floor 1; at the building front, the swipe up is taught.
  ASSERT_EQ(G().kind, GoalKind::Fire);
  FireProxy* first = nullptr;
  for (auto& f : L().fireList) {
    if (Near(f->transform().position(), G().target)) first = &*f;
  }
  ASSERT_NE(first, nullptr);
  EXPECT_LT(first->transform().position().y, 2.0f);
  ASSERT_TRUE(FollowOnGround([&] { return Pos().z < -13.6f; }, 8.0f)) << Pos().x << ", " << Pos().z;
  Frames(5);
  EXPECT_EQ(Hint(), Gesture::GoIn);
  EXPECT_EQ(G().gesture, Gesture::GoIn);
  EXPECT_FALSE(w_->goalPointer().shown()) << "one thing at a time: the pointer waits while a swipe is taught";
  ThumbSwipe({0.0f, 300.0f});
  ASSERT_TRUE(Until([] { return P().state == PlayerState::Building; }, 3.0f));
  ASSERT_TRUE(Until([&] { return Idle(); }, 3.0f));
  EXPECT_EQ(Hint(), Gesture::None) << "gone once done";
  EXPECT_TRUE(LocalSave::GetBool(SaveKeys::GUIDE_GO_IN, false)) << "remembered in the save";

  // Inside, to the fire; while the hose is on it the pointer keeps out of the way.
  ASSERT_EQ(G().kind, GoalKind::Fire);
  ASSERT_TRUE(WalkCorridor(first->transform().position().x, [&] { return P().fire.Get() == first; }, 4.0f));
  Frames(10);
  EXPECT_TRUE(G().quiet);
  EXPECT_FALSE(w_->goalPointer().shown());
  ASSERT_TRUE(Until([&] { return first->isComplete; }, 8.0f));
  ASSERT_TRUE(Until([&] { return !P().humanList.empty() && Idle(); }, 8.0f));
  Frames(10);

  // One follower of a full line: the other fire of the floor, then everyone home.
  FireProxy* second = FireOf(0) == first ? FireOf(1) : FireOf(0);
  ASSERT_EQ(G().kind, GoalKind::Fire);
  EXPECT_TRUE(Near(G().target, second->transform().position()));
  ASSERT_TRUE(WalkCorridor(second->transform().position().x, [&] { return P().fire.Get() == second; }, 4.0f));
  ASSERT_TRUE(Until([&] { return second->isComplete; }, 8.0f));
  ASSERT_TRUE(Until([&] { return Idle() && L().targetList.at(0)->isComplete && L().targetList.at(1)->isComplete; }, 8.0f));
  Frames(10);
  ASSERT_EQ(G().kind, GoalKind::Safe) << P().humanList.size() << " following";
  // Where a swipe down leaves, it is taught; made, it is gone.
  if (Pos().x > PlayerMgr::kStayInsideMinX && Pos().x < PlayerMgr::kStayInsideMaxX) {
    EXPECT_EQ(Hint(), Gesture::None) << "a swipe down here stays inside";
    ASSERT_TRUE(WalkCorridor(G().way.x, [&] { return G().gesture == Gesture::Leave; }, 3.0f));
    Frames(2);
  }
  EXPECT_EQ(Hint(), Gesture::Leave);
  ThumbSwipe({0.0f, -300.0f});
  ASSERT_TRUE(Until([] { return P().state == PlayerState::Square && !P().isElevatorMove; }, 3.0f));
  EXPECT_EQ(Hint(), Gesture::None);
  ASSERT_EQ(G().kind, GoalKind::Safe);
  ASSERT_TRUE(FollowOnGround([&] { return L().curSaveNumber > 0 && P().humanList.empty(); }, 10.0f));

  // Only floor 2 is left, out of the elevator's reach: its station, once the gold is there.
  Frames(10);
  BaseDataInfo* lift = UpgradeRecordOf(DataType::Elevator);
  ASSERT_NE(lift, nullptr);
  if (!lift->CanUpgrade()) EXPECT_EQ(G().kind, GoalKind::None) << "nothing it could do is pointed at";
  if (!lift->CanUpgrade()) CurrencyMgr::Instance().AddGold(lift->GetCost());  // the car's pay, sooner
  Frames(2);
  ASSERT_EQ(G().kind, GoalKind::Station);
  ASSERT_EQ(StationOf(G()), AreaType::Elevator);
  ASSERT_TRUE(FollowOnGround([&] { return w_->singleBtnRoot->gameObject().activeSelf(); }, 10.0f));
  Frames(30);
  Tap(Centre(w_->singleItemView->btnData));
  Frames(10);
  ASSERT_EQ(P().maxFloor, 2);

  // With empty hands on the ground, a station with an upgrade in reach is pointed at until turned down.
  Frames(2);
  for (int turnedDown = 0; G().kind == GoalKind::Station && turnedDown < 3; ++turnedDown) {
    const AreaType other = StationOf(G());
    ASSERT_NE(other, AreaType::Elevator);
    const auto panelUp = [&] { return w_->itemViewRoot->gameObject().activeSelf() || w_->singleBtnRoot->gameObject().activeSelf(); };
    const glm::vec3 pad = G().target;
    ASSERT_TRUE(FollowOnGround([&] { return glm::distance(glm::vec2(Pos().x, Pos().z), glm::vec2(pad.x, pad.z)) < 0.8f; }, 10.0f));
    EXPECT_TRUE(panelUp());
    Frames(30);
    ASSERT_TRUE(WalkOnGround(Pos() + glm::vec3(0.0f, 0.0f, 2.5f), [&] { return !panelUp(); }, 4.0f));
    Frames(20);
    EXPECT_TRUE(G().kind != GoalKind::Station || StationOf(G()) != other) << "turned down, it is not pointed at again";
  }

  // Then the platform, up, and off at the floor: each swipe's hint, then each gone once made.
  ASSERT_EQ(G().kind, GoalKind::Elevator);
  // Round the parked vehicles first, as a player steers round them.
  ASSERT_TRUE(WalkOnGround({0.0f, 0.0f, -6.0f}, [&] { return std::abs(Pos().x) < 0.3f; }, 6.0f));
  ASSERT_TRUE(FollowOnGround([&] { return G().gesture == Gesture::GoIn; }, 6.0f)) << Pos().x << ", " << Pos().z << " state " << int(P().state) << " way " << G().way.x << ", " << G().way.z << " " << EnumName(G().kind);
  EXPECT_EQ(Hint(), Gesture::None) << "the swipe up was learned at the front already";
  ThumbSwipe({0.0f, 300.0f});
  ASSERT_TRUE(Until([] { return P().state == PlayerState::Elevator && !P().isElevatorMove; }, 4.0f));
  Frames(2);
  EXPECT_EQ(G().gesture, Gesture::Ride);
  EXPECT_EQ(Hint(), Gesture::Ride);
  Swipe({0.0f, 300.0f});
  ASSERT_TRUE(Until([] { return P().curFloor == 2 && !P().isElevatorMove; }, 4.0f));
  Frames(2);
  EXPECT_EQ(Hint(), Gesture::StepOff);
  Swipe(G().swipe * 300.0f);
  ASSERT_TRUE(Until([] { return P().state == PlayerState::Building && !P().isElevatorMove; }, 4.0f));
  Frames(2);
  EXPECT_EQ(Hint(), Gesture::None);
  EXPECT_EQ(G().kind, GoalKind::Fire);
  EXPECT_EQ(GoalPicker::FloorOf(G().target.y), 2);

  // Each hint came up once, in the order its gesture was needed.
  EXPECT_EQ(log_->appeared, (std::vector<Gesture>{Gesture::Walk, Gesture::GoIn, Gesture::Leave, Gesture::Ride, Gesture::StepOff}));
  EXPECT_EQ(sound.plays(SoundNames::Hint), 4) << "each swipe's hint chimed once, as it first came up";
  EXPECT_LT(L().curSaveNumber, people);
}

}  // namespace
