/*
 * Fills one table of libcurl function pointers, either by opening the shared library and looking
 * up each symbol or by taking the addresses of the linked functions, as the build chooses. Both
 * variants of Open give the same optional table, so OpenAndStart can run the global initialisation
 * without knowing where the functions came from. LoadCurl keeps the outcome in a function-local
 * static and hands out a pointer into it. A failed load is kept in the same way, so it is not
 * tried again.
 */
#include "platform/curl_library.h"

#include <spdlog/spdlog.h>

#include <optional>
#include <string>

#include "platform/shared_library.h"

namespace zintara::platform {
namespace {

#if defined(ZINTARA_CURL_AT_RUN_TIME)
// The soname of libcurl 7 and 8 (built against OpenSSL: Debian's libcurl4).
constexpr const char* kCurlFile = "libcurl.so.4";

std::optional<CurlLibrary> Open() {
  void* handle = OpenSharedLibrary(kCurlFile, "HTTP: ", "libcurl4");
  if (handle == nullptr) return std::nullopt;
  // Value-initialised, so a field added to CurlLibrary without its own lookup below stays null
  // instead of holding garbage.
  CurlLibrary c{};
  std::string missing;
  ResolveFunction(handle, "curl_global_init", c.global_init, missing);
  ResolveFunction(handle, "curl_free", c.free, missing);
  ResolveFunction(handle, "curl_url", c.url, missing);
  ResolveFunction(handle, "curl_url_cleanup", c.url_cleanup, missing);
  ResolveFunction(handle, "curl_url_get", c.url_get, missing);
  ResolveFunction(handle, "curl_url_set", c.url_set, missing);
  ResolveFunction(handle, "curl_slist_append", c.slist_append, missing);
  ResolveFunction(handle, "curl_slist_free_all", c.slist_free_all, missing);
  ResolveFunction(handle, "curl_easy_init", c.easy_init, missing);
  ResolveFunction(handle, "curl_easy_cleanup", c.easy_cleanup, missing);
  ResolveFunction(handle, "curl_easy_setopt", c.easy_setopt, missing);
  ResolveFunction(handle, "curl_easy_getinfo", c.easy_getinfo, missing);
  ResolveFunction(handle, "curl_easy_strerror", c.easy_strerror, missing);
  ResolveFunction(handle, "curl_multi_init", c.multi_init, missing);
  ResolveFunction(handle, "curl_multi_cleanup", c.multi_cleanup, missing);
  ResolveFunction(handle, "curl_multi_add_handle", c.multi_add_handle, missing);
  ResolveFunction(handle, "curl_multi_remove_handle", c.multi_remove_handle, missing);
  ResolveFunction(handle, "curl_multi_perform", c.multi_perform, missing);
  ResolveFunction(handle, "curl_multi_poll", c.multi_poll, missing);
  ResolveFunction(handle, "curl_multi_info_read", c.multi_info_read, missing);
  ResolveFunction(handle, "curl_multi_strerror", c.multi_strerror, missing);
  // One unresolved name rejects the whole table, so callers need no null check on single
  // functions.
  if (!missing.empty()) {
    // Too old a libcurl (curl_multi_poll came with 7.66); it stays loaded.
    spdlog::error("HTTP: {} lacks {}; a libcurl of 7.66 or later is needed", kCurlFile, missing);
    return std::nullopt;
  }
  return c;
}
#else
std::optional<CurlLibrary> Open() {
  // The initialisers are positional: their order must match the field order of CurlLibrary, and a
  // new field needs an entry here as well as a lookup in the run-time variant.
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
  // A failed start does not discard the table; it is returned and LoadCurl still gives a non-null
  // pointer.
  if (CURLcode code = curl->global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
    // Requests are still tried: libcurl starts what it lacks with the first handle.
    spdlog::error("HTTP: libcurl failed to start: {}", curl->easy_strerror(code));
  }
  return curl;
}

}  // namespace

const CurlLibrary* LoadCurl() {
  // The language runs this initialiser once, and threads that arrive meanwhile wait for it, so
  // curl_global_init is not entered twice from here.
  static const std::optional<CurlLibrary> curl = OpenAndStart();
  // The pointer refers to the static itself, so callers may keep it and must not free it.
  return curl ? &*curl : nullptr;
}

}  // namespace zintara::platform
