/*
 * Loads libcurl at run time and hands out a table of its functions, so the program can start
 * without the library. LoadCurl does the work once, and LoadedCurl only reports the result.
 */
#include "engine/services/CurlLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

#include "engine/platform/LibrarySymbol.h"

namespace engine {

namespace {

// Stays null until every symbol is bound and curl's global setup has succeeded, so a non-null
// table is complete.
std::atomic<const CurlLibrary*> loaded{nullptr};

bool BindAll(void* h, CurlLibrary& c) {
  return BindSymbol(h, "curl_global_init", c.global_init) &&
         BindSymbol(h, "curl_multi_init", c.multi_init) &&
         BindSymbol(h, "curl_multi_cleanup", c.multi_cleanup) &&
         BindSymbol(h, "curl_multi_add_handle", c.multi_add_handle) &&
         BindSymbol(h, "curl_multi_remove_handle", c.multi_remove_handle) &&
         BindSymbol(h, "curl_multi_perform", c.multi_perform) &&
         BindSymbol(h, "curl_multi_info_read", c.multi_info_read) &&
         BindSymbol(h, "curl_easy_init", c.easy_init) &&
         BindSymbol(h, "curl_easy_cleanup", c.easy_cleanup) &&
         BindSymbol(h, "curl_easy_setopt", c.easy_setopt) &&
         BindSymbol(h, "curl_easy_getinfo", c.easy_getinfo) &&
         BindSymbol(h, "curl_easy_strerror", c.easy_strerror) &&
         BindSymbol(h, "curl_slist_append", c.slist_append) &&
         BindSymbol(h, "curl_slist_free_all", c.slist_free_all);
}

}  // namespace

// A failed attempt also uses up the once flag, so later calls return null without trying again.
const CurlLibrary* LoadCurl() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The library stays loaded for the life of the process, as a linked one would.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) return;
    static CurlLibrary curl;
    // Binding must come first, since the setup function is itself called through the table.
    if (!BindAll(library, curl) || curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return;
    loaded.store(&curl);
  });
  return loaded.load();
}

// Never starts a load: it gives null until LoadCurl has succeeded.
const CurlLibrary* LoadedCurl() {
  return loaded.load();
}

}  // namespace engine
