// The loading screen: the game's title and a progress bar.
#pragma once

#include "game/core/MsgArgs.h"
#include "game/ui/BaseWindowWrapper.h"

namespace engine {
class Image;
}

class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {
 public:
  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void OnLoadingProgress(const MsgArgs& objs);

 private:
  engine::Image* progressFill_ = nullptr;
};
