// The settings window; the switches themselves live in SettingsMgr.
#pragma once

#include "game/ui/BaseWindowWrapper.h"

class SettingWindow : public BaseWindowWrapper<SettingWindow> {};
