// Window settings: the authored fields of a window template.
#include "game/ui/WindowInfo.h"

#include "engine/core/ComponentTypeBuilder.h"

// Maps the keys and words of a window template onto WindowInfo members. Enum settings are authored
// as words, and opening and closing share one animation table, so a new OpenAnimType entry serves
// both.
void WindowInfo::Register() {
  const std::vector<std::pair<std::string, OpenAnimType>> anims = {
      {"None", OpenAnimType::None},   {"Position", OpenAnimType::Position},
      {"Scale", OpenAnimType::Scale}, {"Alpha", OpenAnimType::Alpha},
      {"ScaleAndAlpha", OpenAnimType::ScaleAndAlpha}, {"Custom", OpenAnimType::Custom}};
  // Keys happen to equal the member names but are separate strings, so renaming a member must
  // leave its key alone.
  engine::RegisterComponent<WindowInfo>("WindowInfo")
      .Enum("windowType", &WindowInfo::windowType,
            {{"Normal", WindowType::Normal}, {"Modal", WindowType::Modal}, {"Tips", WindowType::Tips},
             {"System", WindowType::System}})
      .Enum("openAnimType", &WindowInfo::openAnimType, anims)
      .Enum("closeAnimType", &WindowInfo::closeAnimType, anims)
      .Field("animTime", &WindowInfo::animTime)
      .Field("closeOnEmpty", &WindowInfo::closeOnEmpty)
      .Field("mask", &WindowInfo::mask)
      .Field("defaultPos", &WindowInfo::defaultPos)
      .Field("openPos", &WindowInfo::openPos)
      .Field("group", &WindowInfo::group);
}
