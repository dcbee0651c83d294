// The clips of assets/Sound the game plays, by name (scripts/make-sounds.sh makes them).
#pragma once

namespace SoundNames {

inline constexpr const char* Music = "bg_music";     // the play music, looped
inline constexpr const char* Win = "win";            // the won level's sting; the music ducks under it
inline constexpr const char* Cheer = "cheer";

// Loops, held on while what makes them lasts.
inline constexpr const char* Spray = "water_spray";     // while the hose sprays
inline constexpr const char* Crackle = "fire_crackle";  // a burning fire near the firefighter, louder nearer
inline constexpr const char* ElevatorHum = "elevator_hum";  // while the elevator rides

// One-shot effects.
inline constexpr const char* Coin = "coin";          // a flying coin lands on the gold counter
inline constexpr const char* Pay = "pay";            // a delivery's gold paid out
inline constexpr const char* AwayGold = "away_gold";  // the gold earned while the game was shut, handed over
inline constexpr const char* Footstep = "footstep";  // one step; steps come faster the faster the walk
inline constexpr const char* Refill = "refill";      // the tank starts filling at the fire engine
inline constexpr const char* ElevatorStop = "elevator_stop";
inline constexpr const char* DoorKick = "door_kick";
inline constexpr const char* DoorBurst = "door_burst";  // the last kick: the door gives way
inline constexpr const char* JoinLine = "join_line";    // a person falls in behind the firefighter
inline constexpr const char* Delivery = "delivery";     // a person reaches the ambulance
inline constexpr const char* Purchase = "upgrade";      // an upgrade bought, a shop item unlocked
inline constexpr const char* Refused = "refused";       // a purchase the gold does not cover
inline constexpr const char* Hint = "hint";             // a hint comes up
inline constexpr const char* Tap = "tap";               // a menu button

}  // namespace SoundNames
