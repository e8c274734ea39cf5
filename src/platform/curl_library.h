#pragma once
// The libcurl calls the HTTP client makes. Where the desktop build opens the
// library at run time (ZINTARA_CURL_AT_RUN_TIME), it is opened with the first
// request, so a run that sends none (offline, say) never loads it nor the
// two dozen libraries it pulls in (OpenSSL, Kerberos, LDAP, ...); elsewhere
// the program links it and the table holds its functions.

#include <curl/curl.h>

namespace zintara::platform {

struct CurlLibrary {
  decltype(&::curl_global_init) global_init;
  decltype(&::curl_free) free;
  decltype(&::curl_url) url;
  decltype(&::curl_url_cleanup) url_cleanup;
  decltype(&::curl_url_get) url_get;
  decltype(&::curl_url_set) url_set;
  decltype(&::curl_slist_append) slist_append;
  decltype(&::curl_slist_free_all) slist_free_all;
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  decltype(&::curl_easy_setopt) easy_setopt;
  decltype(&::curl_easy_getinfo) easy_getinfo;
  decltype(&::curl_easy_strerror) easy_strerror;
  decltype(&::curl_multi_init) multi_init;
  decltype(&::curl_multi_cleanup) multi_cleanup;
  decltype(&::curl_multi_add_handle) multi_add_handle;
  decltype(&::curl_multi_remove_handle) multi_remove_handle;
  decltype(&::curl_multi_perform) multi_perform;
  decltype(&::curl_multi_poll) multi_poll;
  decltype(&::curl_multi_info_read) multi_info_read;
  decltype(&::curl_multi_strerror) multi_strerror;
};

// The library, opened and started (curl_global_init) on the first call;
// null when it cannot be (logged once). Thread-safe; never closed.
const CurlLibrary* LoadCurl();

}  // namespace zintara::platform
