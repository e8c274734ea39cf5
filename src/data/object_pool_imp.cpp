#include "data/object_pool_imp.h"

#include <spdlog/spdlog.h>

namespace zintara {

void ObjectPool_Imp::Initialize_Instance() {
  if (filled_) return;
  if (register_.empty()) {
    spdlog::error("===== ObjectPool_Imp: no templates were set; the pool stays empty.");
    return;
  }
  // Every template first, then the fills, so a template may take others.
  for (auto& registration : register_) registration();
  for (auto& fill : fill_) fill();
  register_.clear();
  fill_.clear();
  filled_ = true;
}

}  // namespace zintara
