#include "data/object_pool_imp.h"

#include <spdlog/spdlog.h>

namespace zintara {

void ObjectPool_Imp::Initialize_Instance() {
  if (filled_) return;
  if (!register_) {
    spdlog::error("===== ObjectPool_Imp: no templates were set; the pool stays empty.");
    return;
  }
  register_();
  fill_();
  filled_ = true;
}

}  // namespace zintara
