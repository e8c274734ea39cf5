#pragma once
// Builds the engine on the chosen backend and runs the application.

#include "app/command_line.h"

namespace zintara {

// Returns the process exit code.
int run_application(const Options& options);

}  // namespace zintara
