#include "engine/services/CurlLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

namespace engine {

namespace {

std::atomic<const CurlLibrary*> loaded{nullptr};

template <class F>
bool Bind(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
  return function != nullptr;
}

bool BindAll(void* h, CurlLibrary& c) {
  return Bind(h, "curl_global_init", c.global_init) && Bind(h, "curl_multi_init", c.multi_init) &&
         Bind(h, "curl_multi_cleanup", c.multi_cleanup) &&
         Bind(h, "curl_multi_add_handle", c.multi_add_handle) &&
         Bind(h, "curl_multi_remove_handle", c.multi_remove_handle) &&
         Bind(h, "curl_multi_perform", c.multi_perform) &&
         Bind(h, "curl_multi_info_read", c.multi_info_read) &&
         Bind(h, "curl_easy_init", c.easy_init) && Bind(h, "curl_easy_cleanup", c.easy_cleanup) &&
         Bind(h, "curl_easy_setopt", c.easy_setopt) &&
         Bind(h, "curl_easy_getinfo", c.easy_getinfo) &&
         Bind(h, "curl_easy_strerror", c.easy_strerror) &&
         Bind(h, "curl_slist_append", c.slist_append) &&
         Bind(h, "curl_slist_free_all", c.slist_free_all);
}

}  // namespace

const CurlLibrary* LoadCurl() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The library stays loaded for the life of the process, as a linked one would.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) return;
    static CurlLibrary curl;
    if (!BindAll(library, curl) || curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return;
    loaded.store(&curl);
  });
  return loaded.load();
}

const CurlLibrary* LoadedCurl() {
  return loaded.load();
}

}  // namespace engine
