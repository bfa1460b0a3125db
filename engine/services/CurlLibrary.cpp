/*
 * Loads libcurl at run time and fills a table of its functions, through which callers reach it.
 * The table belongs to one lazily loaded object: LoadCurl may start the load, while LoadedCurl
 * only looks at what is there.
 */
#include "engine/services/CurlLibrary.h"

#include "engine/platform/LibraryBinding.h"

namespace engine {

namespace {

bool Bind(CurlLibrary& c, std::string& failure) {
  const LibraryFunction functions[] = {
      CASTLE_LIBRARY_FUNCTION(CURL, c.global_init, curl_global_init),
      CASTLE_LIBRARY_FUNCTION(CURL, c.multi_init, curl_multi_init),
      CASTLE_LIBRARY_FUNCTION(CURL, c.multi_cleanup, curl_multi_cleanup),
      CASTLE_LIBRARY_FUNCTION(CURL, c.multi_add_handle, curl_multi_add_handle),
      CASTLE_LIBRARY_FUNCTION(CURL, c.multi_remove_handle, curl_multi_remove_handle),
      CASTLE_LIBRARY_FUNCTION(CURL, c.multi_perform, curl_multi_perform),
      CASTLE_LIBRARY_FUNCTION(CURL, c.multi_info_read, curl_multi_info_read),
      CASTLE_LIBRARY_FUNCTION(CURL, c.easy_init, curl_easy_init),
      CASTLE_LIBRARY_FUNCTION(CURL, c.easy_cleanup, curl_easy_cleanup),
      CASTLE_LIBRARY_FUNCTION(CURL, c.easy_setopt, curl_easy_setopt),
      CASTLE_LIBRARY_FUNCTION(CURL, c.easy_getinfo, curl_easy_getinfo),
      CASTLE_LIBRARY_FUNCTION(CURL, c.easy_strerror, curl_easy_strerror),
      CASTLE_LIBRARY_FUNCTION(CURL, c.slist_append, curl_slist_append),
      CASTLE_LIBRARY_FUNCTION(CURL, c.slist_free_all, curl_slist_free_all),
  };
  if (!BindLibrary("libcurl.so.4", functions, failure)) return false;
  // Binding alone is not enough: libcurl wants its global set-up before its other functions are
  // used, so a failure here counts as a failed load. The call goes through the pointer just bound.
  if (c.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) return true;
  failure = "libcurl does not start";
  return false;
}

LazyLibrary<CurlLibrary>& Curl() {
  // Built at the first call and shared by both functions below, so they see the same load.
  static LazyLibrary<CurlLibrary> curl(Bind);
  return curl;
}

}  // namespace

const CurlLibrary* LoadCurl() {
  return Curl().Load();
}

const CurlLibrary* LoadedCurl() {
  return Curl().Loaded();
}

}  // namespace engine
