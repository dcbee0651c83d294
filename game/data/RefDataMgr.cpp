// The start-up load of the reference tables.
#include "game/data/RefDataMgr.h"

#include "game/data/RefShop.h"
#include "game/data/RefSign.h"
#include "game/data/RefTask.h"

void RefDataMgr::InitBasic() {
  LoadGeneric(RefShop::cacheMap);
  // The sign-in and the tasks build their lists from these caches, so they load here too.
  LoadGeneric(RefSign::cacheMap);
  LoadGeneric(RefTask::cacheMap);
}

RefDataMgr::~RefDataMgr() {
  RefShop::cacheMap.Clear();
  RefSign::cacheMap.Clear();
  RefTask::cacheMap.Clear();
}
