/*
 * Calls the application's optional hooks so that an empty one logs a line instead of throwing.
 */
#include "ui/gui/gui_hooks.h"

#include <spdlog/spdlog.h>

#include <set>
#include <string>

namespace zintara {

void RunHook(const GUIHooks::Action& hook, const char* name) {
  if (hook)
    hook();
  else
    spdlog::info("===== GUI: nothing is wired for {}; ignored", name);
}

bool AskHook(const GUIHooks::Query& hook, const char* name) {
  if (hook) return hook();
  // Kept across calls, because MoveNext asks every frame and would flood the log.
  static std::set<std::string> told;
  if (told.insert(name).second)
    spdlog::info("===== GUI: nothing is wired for {}; it reads as false", name);
  return false;
}

}  // namespace zintara
