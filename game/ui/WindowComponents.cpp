// Window component types, by the names window templates use.
#include "game/ui/WindowComponents.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "game/ui/AnimText.h"
#include "game/ui/BattleWindow.h"
#include "game/ui/GainLabel.h"
#include "game/ui/GameOverWindow.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/MainWindow.h"
#include "game/ui/MetaButtons.h"
#include "game/ui/PauseWindow.h"
#include "game/ui/SafeArea.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/ShopWindow.h"
#include "game/ui/SignWindow.h"
#include "game/ui/UIParticles.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WelcomeBackWindow.h"
#include "game/ui/WindowInfo.h"

// Makes the window component types known to the engine under the names templates use. Each string
// is a key in authored data, so renaming a class must leave it alone or change the templates too.
// Types such as WindowInfo bind their authored fields in their own Register.
void RegisterWindowComponents() {
  WindowInfo::Register();
  UIRootTwoD::Register();
  // Name only, with no fields bound: a window like WelcomeBackWindow finds its controls by child
  // path in InitCtrl.
  engine::RegisterComponent<LoadingWindow>("LoadingWindow");
  engine::RegisterComponent<BattleWindow>("BattleWindow");
  engine::RegisterComponent<PauseWindow>("PauseWindow");
  engine::RegisterComponent<SettingWindow>("SettingWindow");
  engine::RegisterComponent<MainWindow>("MainWindow");
  engine::RegisterComponent<GameOverWindow>("GameOverWindow");
  engine::RegisterComponent<ShopWindow>("ShopWindow");
  engine::RegisterComponent<SignWindow>("SignWindow");
  engine::RegisterComponent<WelcomeBackWindow>("WelcomeBackWindow");
  AnimText::Register();
  MetaButtons::Register();
  engine::RegisterComponent<SafeArea>("SafeArea");
  // Binds "sprite" through SetSprite, so reading the path also loads the image.
  UIParticles::Register();
  GainLabel::Register();
}
