#pragma once
// What the build knows about itself: the project's version and the engine's
// name of the platform it was built for, both sent to the backend.

namespace zintara {

// "0.1.0": the project's version.
const char* AppVersion();
// "LinuxPlayer" here; "Android" and "IPhonePlayer" on the phones.
const char* PlatformName();

}  // namespace zintara
