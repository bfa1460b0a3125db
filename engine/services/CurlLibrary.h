#pragma once

#include <curl/curl.h>

namespace engine {

// libcurl's functions that the backend uses. The library is loaded when the backend first
// starts, not with the program: it brings two dozen libraries of its own (TLS, Kerberos, LDAP,
// SSH, ...) whose loading and linking would add to every start of the game, and most runs never
// speak to a backend.
struct CurlLibrary {
  CURLcode (*global_init)(long flags) = nullptr;
  CURLM* (*multi_init)() = nullptr;
  CURLMcode (*multi_cleanup)(CURLM* multi) = nullptr;
  CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy) = nullptr;
  CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy) = nullptr;
  CURLMcode (*multi_perform)(CURLM* multi, int* running) = nullptr;
  CURLMsg* (*multi_info_read)(CURLM* multi, int* left) = nullptr;
  CURL* (*easy_init)() = nullptr;
  void (*easy_cleanup)(CURL* easy) = nullptr;
  CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...) = nullptr;
  CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...) = nullptr;
  const char* (*easy_strerror)(CURLcode code) = nullptr;
  curl_slist* (*slist_append)(curl_slist* list, const char* text) = nullptr;
  void (*slist_free_all)(curl_slist* list) = nullptr;
};

// The library, loaded and initialised on the first call; nullptr when it cannot be loaded.
const CurlLibrary* LoadCurl();
// The library if an earlier LoadCurl loaded it, else nullptr; never loads it.
const CurlLibrary* LoadedCurl();

}  // namespace engine
