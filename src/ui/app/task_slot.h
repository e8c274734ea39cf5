#pragma once
// TaskSlot lives with the stepped tasks in the engine, so layers below the
// screens (the online services) can use it too; this name stays for the
// screens that include it from here.

#include "engine/task_slot.h"

namespace zintara {

using engine::TaskSlot;

}  // namespace zintara
