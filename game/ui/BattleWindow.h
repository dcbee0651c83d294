// The battle state's window; an empty shell for now.
#pragma once

#include "game/ui/BaseWindowWrapper.h"

class BattleWindow : public BaseWindowWrapper<BattleWindow> {};
