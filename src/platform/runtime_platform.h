#pragma once
// Which phone platform the game runs as. The desktop is "other": the paths
// that exist only on Android or iOS (their markets, their SDKs) do not run.

namespace zintara::platform {

enum class RuntimePlatform { Android, IPhonePlayer, Other };

}  // namespace zintara::platform
