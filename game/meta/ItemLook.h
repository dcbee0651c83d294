// What each shop item looks like on the firefighter: coat, helmet, trim, tank and hose materials and the
// tank's size. An item id without a look of its own wears the standard turnout gear.
#pragma once

#include <cstdint>
#include <string>

struct ItemLook {
  int32_t itemId = 0;
  const char* name = "";      // short name for the shop's row
  const char* coat = "";      // material paths under assets/
  const char* helmet = "";
  const char* trim = "";      // reflective stripes and cuffs
  const char* tank = "";
  const char* hose = "";
  float tankScale = 1.0f;     // the tank variant: a larger tank for the bigger nozzles
  const char* swatchCoat = "";    // colours for the shop's little figure, "#RRGGBB"
  const char* swatchHelmet = "";
  const char* pants = nullptr;    // the trousers' material; none keeps the standard ones
  bool shine = false;             // polished metal: glints on the firefighter, streaks on the shop's figure

  // The look of `itemId`, or the standard one.
  static const ItemLook& Of(int32_t itemId);
  static const ItemLook& Standard();
};
