#pragma once

#include <curl/curl.h>

#include <string>

namespace gm {

// libcurl, opened the first time a web request is made rather than linked: its TLS, HTTP/2,
// SSH, LDAP and Kerberos libraries are a third of what the game would otherwise load at start,
// for a request that a run may never make. The functions are the ones the web client calls.
struct CurlLibrary {
  CURLcode (*global_init)(long flags);
  CURL* (*easy_init)();
  void (*easy_cleanup)(CURL* easy);
  CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...);
  CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...);
  const char* (*easy_strerror)(CURLcode code);
  CURLM* (*multi_init)();
  CURLMcode (*multi_cleanup)(CURLM* multi);
  CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy);
  CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy);
  CURLMcode (*multi_perform)(CURLM* multi, int* running);
  CURLMsg* (*multi_info_read)(CURLM* multi, int* left);
  CURLMcode (*multi_poll)(CURLM* multi, curl_waitfd* extra, unsigned extraCount, int timeoutMs,
                          int* ready);
  CURLMcode (*multi_wakeup)(CURLM* multi);
};

// The library, opened and initialised once for the process; nullptr when it cannot be
// (`why` then says what is missing: no libcurl installed, or one too old).
const CurlLibrary* OpenCurl(std::string& why);

}  // namespace gm
