// The people following the firefighter, their panel above the figure and the door-opening routine.
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/TransformTweens.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/data/LocalSave.h"
#include "game/data/ParticleMgr.h"
#include "game/data/SoundMgr.h"
#include "game/economy/CurrencyMgr.h"
#include "game/data/SoundNames.h"
#include "game/gameplay/DoorView.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/gameplay/PlayerView.h"
#include "game/gameplay/Target.h"
#include "game/meta/Vibration.h"

namespace {

// Keeps the line of people behind the firefighter and runs the timed door-kicking sequence.
// SaveHuman appends a person who follows the one before them, OnSaveComplete empties the line and
// turns the carried count into an owed count, and PayDelivery works that count down by one per
// call. Target::SaveMan awaits OpenDoor and then offers its people to SaveHuman. While OpenDoor
// runs, isElevatorMove stays true, which also keeps Extinguishing from spraying.
constexpr float kTurnTime = 0.3f;
constexpr float kKickTime = 0.5f;
constexpr float kAfterKickTime = 0.7f;
// Each kick lasts 0.5 + 0.7 seconds, so three take 3.6; with the turns and the step back the
// routine needs 4.6 seconds plus the walk.
constexpr int kKicks = 3;
constexpr float kStepBack = 1.2f;
constexpr float kStepBackTime = 0.4f;
constexpr float kFillTime = 0.3f;

}  // namespace

bool PlayerMgr::SaveHuman(Human* human) {
  if (human == nullptr) return false;
  for (const auto& follower : humanList) {
    if (follower.Get() == human) return false;
  }
  if (static_cast<int32_t>(humanList.size()) >= maxHumanNumber) return false;
  Human* last = humanList.empty() ? nullptr : humanList.back().Get();
  if (last != nullptr) {
    human->SetTarget(&last->transform());
  } else {
    human->SetTarget(trPlayer.Get());
  }
  humanList.emplace_back(human);
  {
    // Counted as carried and flagged freed together: a stop between would pay for them at the next
    // start and leave them in their room to be freed and paid again.
    LocalSave::Group joined;
    SetPeopleNumber(static_cast<int32_t>(humanList.size()));
    human->OnSave(trPlayer ? trPlayer->position() : human->transform().position());
  }
  RefreshPeopleUI();
  SoundMgr::Play(SoundNames::JoinLine);
  return true;
}

void PlayerMgr::OnSaveComplete(const glm::vec3& pos) {
  int32_t handedOver = 0;
  for (const auto& follower : humanList) {
    // People who are gone are skipped and not counted: with four entries and one gone, the owed
    // count rises by three.
    if (Human* h = follower.Get()) {
      h->SaveComplete(pos);
      ++handedOver;
    }
  }
  humanList.clear();
  {
    // They are paid as each reaches the ambulance; until then they count as owed, not lost.
    LocalSave::Group handOver;
    // Added to the old value because an earlier group may still be owed: 2 owed and 3 handed over
    // make 5.
    if (handedOver != 0) SetPeopleDelivering(PeopleDelivering() + handedOver);
    SetPeopleNumber(0);
  }
  RefreshPeopleUI();
}

void PlayerMgr::PayDelivery(int32_t gold) {
  LocalSave::Group pay;
  CurrencyMgr::Instance().AddGold(gold);
  if (const int32_t owed = PeopleDelivering(); owed > 0) SetPeopleDelivering(owed - 1);
}

void PlayerMgr::SetHumanWalk(bool walk) {
  if (walk == isWalk) return;
  isWalk = walk;
  for (const auto& follower : humanList) {
    if (Human* h = follower.Get()) h->SetWalk(walk);
  }
}

void PlayerMgr::UpdateHuman() {
  // Goes from the front, so each person is updated after the one they follow.
  for (const auto& follower : humanList) {
    if (Human* h = follower.Get()) h->OnUpdate();
  }
}

void PlayerMgr::RefreshPeopleUI() {
  const int32_t count = static_cast<int32_t>(humanList.size());
  if (txtPeopleCount) txtPeopleCount->SetText(std::to_string(count) + "/" + std::to_string(maxHumanNumber));
  if (imgPeopleFill) {
    // Two people of five show "2/5" and a fill of 0.4; a limit of zero gives an empty bar instead
    // of a division by zero.
    const float fill = maxHumanNumber > 0 ? static_cast<float>(count) / static_cast<float>(maxHumanNumber) : 0.0f;
    engine::DOFillAmount(*imgPeopleFill, fill, kFillTime);
  }
}

engine::Routine PlayerMgr::OpenDoor(float x, Target* target) {
  // The room is held weakly: the routine goes on (and clears the busy flag) even if its level goes.
  // Its room waits on it, so it is no StartMove move: a reset leaves it to finish.
  return WhileBusy(KickDoorOpen(x, target));
}

engine::Routine PlayerMgr::KickDoorOpen(float x, engine::Ref<Target> room) {
  isWalk = false;
  if (trPlayer == nullptr || trCharacter == nullptr) {
    if (Target* t = room.Get()) t->OpenDoor();
    co_return;
  }
  const glm::vec3 rot(0.0f, trPlayer->position().x < x ? 90.0f : -90.0f, 0.0f);
  engine::DOLocalRotate(*trCharacter, rot, kTurnTime);
  co_await engine::WaitSeconds{kTurnTime};

  const float d = std::abs(trPlayer->position().x - x) / maxSpeed;
  if (playerView) playerView->SetWalkBlend(1.0f);
  engine::DOMoveX(*trPlayer, x, d).SetEase(engine::Ease::Linear);
  co_await engine::WaitSeconds{d};

  engine::DOLocalRotate(*trCharacter, glm::vec3(0.0f, -180.0f, 0.0f), kTurnTime);
  int kicks = 0;
  do {
    if (playerView) playerView->OpenDoor();
    ++kicks;
    co_await engine::WaitSeconds{kKickTime};
    if (camera) engine::DOShakePosition(camera->transform(), 0.3f, 0.3f, 1);
    // The last kick bursts the door.
    SoundMgr::Play(kicks < kKicks ? SoundNames::DoorKick : SoundNames::DoorBurst);
    Vibration::Vibrate(VibrationKind::DoorKick);
    DoorView* doorView = nullptr;
    if (Target* t = room.Get(); t && t->door && t->door->parent()) {
      doorView = t->door->parent()->gameObject().GetComponent<DoorView>();
    }
    if (kicks < kKicks) {
      if (doorView) doorView->Knock();
    } else if (Target* t = room.Get()) {
      if (doorView) doorView->Burst();
      t->OpenDoor();
      ParticleMgr::Instance().CreateParticle(ParticleType::Smoke, t->transform().position());
    }
    co_await engine::WaitSeconds{kAfterKickTime};
  } while (kicks < kKicks);

  engine::DOLocalRotate(*trCharacter, -rot, kTurnTime);
  if (playerView) {
    playerView->SetWalkBlend(0.0f);
    playerView->SetIdle();
  }
  co_await engine::WaitSeconds{kTurnTime};

  if (playerView) playerView->SetWalkBlend(1.0f);
  engine::DOMoveX(*trPlayer, x > 0.0f ? x - kStepBack : x + kStepBack, kStepBackTime);
  co_await engine::WaitSeconds{kStepBackTime};

  if (playerView) {
    playerView->SetWalkBlend(0.0f);
    playerView->SetIdle();
  }
}
