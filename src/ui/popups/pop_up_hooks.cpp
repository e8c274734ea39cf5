/*
 * Runs an optional popup action, logging its name when no action is wired.
 */
#include "ui/popups/pop_up_hooks.h"

#include <spdlog/spdlog.h>

namespace zintara {

void RunPopUpHook(const PopUpHooks::Action& hook, const char* name) {
  if (hook)
    hook();
  else
    spdlog::info("===== PopUps: nothing is wired for {}; ignored", name);
}

}  // namespace zintara
