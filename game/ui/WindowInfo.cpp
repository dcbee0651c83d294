// Window settings: the authored fields of a window template.
#include "game/ui/WindowInfo.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "game/core/EnumNames.h"

// Ties template keys to the settings WindowMgr reads when it picks a window's canvas and closes
// its group.
void WindowInfo::Register() {
  // Opening and closing share one enum, so one name table serves both.
  const auto anims = EnumNamePairs<OpenAnimType>();
  // A nonzero group makes OpenWindow close that group's open windows first.
  engine::RegisterComponent<WindowInfo>("WindowInfo")
      .Enum("windowType", &WindowInfo::windowType, EnumNamePairs<WindowType>())
      .Enum("openAnimType", &WindowInfo::openAnimType, anims)
      .Enum("closeAnimType", &WindowInfo::closeAnimType, anims)
      .Field("animTime", &WindowInfo::animTime)
      .Field("closeOnEmpty", &WindowInfo::closeOnEmpty)
      .Field("mask", &WindowInfo::mask)
      .Field("defaultPos", &WindowInfo::defaultPos)
      .Field("openPos", &WindowInfo::openPos)
      .Field("group", &WindowInfo::group);
}
