// The pause window; nothing opens it yet.
#pragma once

#include "game/ui/BaseWindowWrapper.h"

class PauseWindow : public BaseWindowWrapper<PauseWindow> {};
