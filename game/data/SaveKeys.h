// Every key the game keeps in the preferences store.
#pragma once

namespace SaveKeys {

inline constexpr const char* GOLD = "Gold";
inline constexpr const char* LEVEL = "Level";
// Upgrade levels: prefix + map id (always 0).
inline constexpr const char* WATERING_CAR_DATA = "WateringCarData";
inline constexpr const char* ELEVATOR_DATA = "ElevatorData";
inline constexpr const char* EQUIP_DATA = "EquipData";
inline constexpr const char* CONTAINER_DATA = "ContainerData";
inline constexpr const char* PEOPLE_DATA = "PeopleData";
inline constexpr const char* PEOPLE_NUMBER = "PeopleNumber";
// People handed over at the ambulance and not yet paid (they walk to it first).
inline constexpr const char* PEOPLE_DELIVERING = "PeopleDelivering";
// Per-level progress: prefix + id within the layout.
inline constexpr const char* FIRE = "Fire";
inline constexpr const char* TARGET = "Target";
inline constexpr const char* HUMAN_SAVED = "HumanSaved";
inline constexpr const char* HUMAN = "Human_";  // + room id + "_" + person index
inline constexpr const char* REWARD = "Reward";
// Meta progression.
inline constexpr const char* GRADE = "Grade";
inline constexpr const char* LAST_SIGNED_TIME = "LastSignedTime";
inline constexpr const char* TASK_COMPLETE = "TaskComplete";
inline constexpr const char* UNLOCK_ITEM_ID = "UnLockItemId";
inline constexpr const char* USE_ITEM_ID = "UseItemID";
inline constexpr const char* NEW_ITEM_ID = "NewItemId";
inline constexpr const char* OPEN_MUSIC = "OpenMusic";
inline constexpr const char* OPEN_VIRATE = "OpenVirate";
// The sound-effects switch, stored beside the music switch the same way.
inline constexpr const char* OPEN_SOUND = "OpenSound";
// Gold paid during the level being played (shown when it is won).
inline constexpr const char* LEVEL_GOLD = "LevelGold";
// Gold earned whose coins had not reached the counter yet (a pick-up's, a fire's): paid at the next start.
inline constexpr const char* OWED_GOLD = "OwedGold";
// Gold the watering car earned while the game was closed, shown at the start until it is collected.
inline constexpr const char* AWAY_GOLD = "AwayGold";
// When the game last ran with the watering car working (a date text like the sign-in's).
inline constexpr const char* LAST_SEEN_TIME = "LastSeenTime";
// 1 once the player has walked: the drag hint is not shown again.
inline constexpr const char* GUIDE_MOVE = "GuideMove";
// 1 once the player has made that swipe: its hint is not shown again.
inline constexpr const char* GUIDE_GO_IN = "GuideGoIn";
inline constexpr const char* GUIDE_RIDE = "GuideRide";
inline constexpr const char* GUIDE_STEP_OFF = "GuideStepOff";
inline constexpr const char* GUIDE_LEAVE = "GuideLeave";
// Station levels read at start-up (nothing writes them).
inline constexpr const char* ELEVATOR = "Elevator";
inline constexpr const char* FIRE_ENGINE = "FireEngine";
inline constexpr const char* WATERING_CAR = "WateringCar";
// The analytics bundle's counters.
inline constexpr const char* BUNDLE_GAME_COUNT = "TarnicBundle_GameCount";
inline constexpr const char* BUNDLE_SUCCESSFUL_GAME_COUNT = "TarnicBundle_SuccessfulGameCount";
inline constexpr const char* BUNDLE_LEVEL = "TarnicBundle_Level";

}  // namespace SaveKeys
