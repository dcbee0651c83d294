// The start-up load of the reference tables.
#pragma once

#include "game/data/BaseRefDataMgr.h"

class RefDataMgr : public BaseRefDataMgr<RefDataMgr> {
 public:
  // Fills the shop, sign-in and task caches; runs before the managers' Init.
  void InitBasic();
  // The tables go with the manager when it is started over.
  ~RefDataMgr() override;

 private:
  friend class Singleton<RefDataMgr>;
  RefDataMgr() = default;
};
