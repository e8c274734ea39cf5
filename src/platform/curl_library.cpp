#include "platform/curl_library.h"

#include <spdlog/spdlog.h>

#if defined(ZINTARA_CURL_AT_RUN_TIME)
#include <dlfcn.h>
#endif

#include <optional>
#include <string>

namespace zintara::platform {
namespace {

#if defined(ZINTARA_CURL_AT_RUN_TIME)
// The soname of libcurl 7 and 8 (built against OpenSSL: Debian's libcurl4).
constexpr const char* kCurlFile = "libcurl.so.4";

template <class F>
bool Resolve(void* handle, const char* name, F& to, std::string& missing) {
  to = reinterpret_cast<F>(dlsym(handle, name));
  if (to == nullptr) missing += std::string(missing.empty() ? "" : ", ") + name;
  return to != nullptr;
}

std::optional<CurlLibrary> Open() {
  void* handle = dlopen(kCurlFile, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* error = dlerror();
    spdlog::error("HTTP: {} could not be loaded ({}); install libcurl4", kCurlFile,
                  error ? error : "no reason given");
    return std::nullopt;
  }
  CurlLibrary c{};
  std::string missing;
  Resolve(handle, "curl_global_init", c.global_init, missing);
  Resolve(handle, "curl_free", c.free, missing);
  Resolve(handle, "curl_url", c.url, missing);
  Resolve(handle, "curl_url_cleanup", c.url_cleanup, missing);
  Resolve(handle, "curl_url_get", c.url_get, missing);
  Resolve(handle, "curl_url_set", c.url_set, missing);
  Resolve(handle, "curl_slist_append", c.slist_append, missing);
  Resolve(handle, "curl_slist_free_all", c.slist_free_all, missing);
  Resolve(handle, "curl_easy_init", c.easy_init, missing);
  Resolve(handle, "curl_easy_cleanup", c.easy_cleanup, missing);
  Resolve(handle, "curl_easy_setopt", c.easy_setopt, missing);
  Resolve(handle, "curl_easy_getinfo", c.easy_getinfo, missing);
  Resolve(handle, "curl_easy_strerror", c.easy_strerror, missing);
  Resolve(handle, "curl_multi_init", c.multi_init, missing);
  Resolve(handle, "curl_multi_cleanup", c.multi_cleanup, missing);
  Resolve(handle, "curl_multi_add_handle", c.multi_add_handle, missing);
  Resolve(handle, "curl_multi_remove_handle", c.multi_remove_handle, missing);
  Resolve(handle, "curl_multi_perform", c.multi_perform, missing);
  Resolve(handle, "curl_multi_poll", c.multi_poll, missing);
  Resolve(handle, "curl_multi_info_read", c.multi_info_read, missing);
  Resolve(handle, "curl_multi_strerror", c.multi_strerror, missing);
  if (!missing.empty()) {
    // Too old a libcurl (curl_multi_poll came with 7.66); it stays loaded.
    spdlog::error("HTTP: {} lacks {}; a libcurl of 7.66 or later is needed", kCurlFile, missing);
    return std::nullopt;
  }
  return c;
}
#else
std::optional<CurlLibrary> Open() {
  return CurlLibrary{&::curl_global_init,
                     &::curl_free,
                     &::curl_url,
                     &::curl_url_cleanup,
                     &::curl_url_get,
                     &::curl_url_set,
                     &::curl_slist_append,
                     &::curl_slist_free_all,
                     &::curl_easy_init,
                     &::curl_easy_cleanup,
                     &::curl_easy_setopt,
                     &::curl_easy_getinfo,
                     &::curl_easy_strerror,
                     &::curl_multi_init,
                     &::curl_multi_cleanup,
                     &::curl_multi_add_handle,
                     &::curl_multi_remove_handle,
                     &::curl_multi_perform,
                     &::curl_multi_poll,
                     &::curl_multi_info_read,
                     &::curl_multi_strerror};
}
#endif

std::optional<CurlLibrary> OpenAndStart() {
  std::optional<CurlLibrary> curl = Open();
  if (!curl) return curl;
  if (CURLcode code = curl->global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
    // Requests are still tried: libcurl starts what it lacks with the first handle.
    spdlog::error("HTTP: libcurl failed to start: {}", curl->easy_strerror(code));
  }
  return curl;
}

}  // namespace

const CurlLibrary* LoadCurl() {
  static const std::optional<CurlLibrary> curl = OpenAndStart();
  return curl ? &*curl : nullptr;
}

}  // namespace zintara::platform
