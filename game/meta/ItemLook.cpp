// The shop's looks.
#include "game/meta/ItemLook.h"

#include <array>

namespace {

constexpr const char* kCoat = "Materials/World/Coat";
constexpr const char* kRed = "Materials/World/Red";
constexpr const char* kReflect = "Materials/World/Reflect";
constexpr const char* kSteel = "Materials/World/Steel";
constexpr const char* kDark = "Materials/World/Dark";

const std::array<ItemLook, 9> kLooks{{
    {0, "Turnout", kCoat, kRed, kReflect, kSteel, kDark, 1.0f, "#F5B82E", "#E8362D"},
    {1, "Brass Jet", kCoat, "Materials/Looks/Brass", kReflect, "Materials/Looks/Brass", "Materials/Looks/Brass", 1.0f, "#F5B82E", "#C9962B"},
    {2, "Night Coat", "Materials/Looks/Navy", kRed, "Materials/Looks/Glow", kSteel, kDark, 1.0f, "#25345C", "#E8362D"},
    // Fog blue from helmet to stripes, with the big blue tank the fog nozzle drinks from.
    {3, "Fog Nozzle", kCoat, "Materials/Looks/Fog", "Materials/Looks/Fog", "Materials/World/TankBlue", "Materials/Looks/Fog", 1.3f, "#F5B82E", "#7FC8F0"},
    {4, "Chief", kCoat, "Materials/World/White", kReflect, "Materials/Looks/Chrome", kDark, 1.0f, "#F5B82E", "#FFFFFF"},
    {5, "Rookie", "Materials/Looks/Orange", "Materials/Looks/Orange", kReflect, kSteel, kDark, 1.0f, "#FF8A1F", "#FF8A1F"},
    {6, "Red Scarf", "Materials/Looks/Sand", kRed, kRed, kSteel, kDark, 1.0f, "#D9C7A0", "#E8362D"},
    {7, "Twin Tip", "Materials/Looks/Moss", "Materials/Looks/Black", kReflect, "Materials/Looks/Moss", "Materials/Looks/Brass", 1.45f, "#4F8A3C", "#2A2A30"},
    // Gold from helmet to trousers, polished (a pale top edge, a bronze foot and a sheen on every
    // face), with bands that shine of themselves (the lit windows' glow), and glinting.
    {8, "Golden", "Materials/Looks/GoldLeaf", "Materials/Looks/GoldLeaf", "Materials/World/WindowLit", "Materials/World/Gold", kDark,
     1.2f, "#E2A31C", "#FFC93C", "Materials/Looks/GoldLeaf", true},
}};

}  // namespace

const ItemLook& ItemLook::Standard() { return kLooks[0]; }

const ItemLook& ItemLook::Of(int32_t itemId) {
  for (const ItemLook& look : kLooks) {
    if (look.itemId == itemId) return look;
  }
  return Standard();
}
