// The clips of assets/Sound the game plays, by name (scripts/make-sounds.sh makes them).
#pragma once

namespace SoundNames {

inline constexpr const char* Music = "bg_music";
inline constexpr const char* Spray = "water_spray";  // looped while the hose sprays
inline constexpr const char* Coin = "coin";          // a flying coin lands on the gold counter
inline constexpr const char* DoorKick = "door_kick";
inline constexpr const char* Delivery = "delivery";  // a person reaches the ambulance
inline constexpr const char* Purchase = "upgrade";   // an upgrade bought, a shop item unlocked
inline constexpr const char* Tap = "tap";            // a menu button
inline constexpr const char* Win = "win";
inline constexpr const char* Cheer = "cheer";

}  // namespace SoundNames
