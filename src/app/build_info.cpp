/*
 * Returns strings fixed at compile time; iOS is told apart by ZINTARA_IOS and must be tested
 * before plain Apple, which would match it too.
 */
#include "app/build_info.h"

#ifndef ZINTARA_VERSION
#error "ZINTARA_VERSION comes from the build (the project's version)"
#endif

namespace zintara {

const char* AppVersion() {
  return ZINTARA_VERSION;
}

const char* PlatformName() {
#if defined(__ANDROID__)
  return "Android";
#elif defined(__APPLE__) && defined(ZINTARA_IOS)
  return "IPhonePlayer";
#elif defined(__APPLE__)
  return "OSXPlayer";
#elif defined(_WIN32)
  return "WindowsPlayer";
#else
  return "LinuxPlayer";
#endif
}

}  // namespace zintara
