/*
 * Loads libcurl at run time and fills a table of function pointers from it. Open does the work in
 * order: load the library, look up each function, check the version, then initialise. OpenCurl
 * runs it once for the process and gives every caller the same outcome.
 */
#include "engine/platform/curl_library.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include <mutex>

namespace gm {

namespace {

// The protocol lists the client sets (CURLOPT_PROTOCOLS_STR) came with 7.85.
constexpr unsigned kOldestVersion = 0x075500;

// By the names of Debian's two builds of the same interface, never by a path from outside.
constexpr const char* kNames[] = {"libcurl.so.4", "libcurl-gnutls.so.4"};

template <typename Function>
bool Find(void* handle, const char* name, Function& out, std::string& missing) {
  out = reinterpret_cast<Function>(dlsym(handle, name));
  // Names gather in one list, so a single message reports all missing functions instead of only
  // the first.
  if (out == nullptr) missing += fmt::format("{}{}", missing.empty() ? "" : ", ", name);
  return out != nullptr;
}

struct Opened {
  CurlLibrary library{};
  bool ok = false;
  std::string why;
};

Opened Open() {
  Opened opened;
  void* handle = nullptr;
  for (const char* name : kNames) {
    // RTLD_NOW resolves the library's own symbols here, so a broken install fails at this call and
    // not in the middle of a request.
    handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle != nullptr) break;
  }
  if (handle == nullptr) {
    opened.why = "libcurl is not installed (the package libcurl4)";
    return opened;
  }
  using VersionInfo = curl_version_info_data* (*)(CURLversion);
  VersionInfo versionInfo = nullptr;
  CurlLibrary& c = opened.library;
  std::string missing;
  Find(handle, "curl_version_info", versionInfo, missing);
  Find(handle, "curl_global_init", c.global_init, missing);
  Find(handle, "curl_easy_init", c.easy_init, missing);
  Find(handle, "curl_easy_cleanup", c.easy_cleanup, missing);
  Find(handle, "curl_easy_setopt", c.easy_setopt, missing);
  Find(handle, "curl_easy_getinfo", c.easy_getinfo, missing);
  Find(handle, "curl_easy_strerror", c.easy_strerror, missing);
  Find(handle, "curl_multi_init", c.multi_init, missing);
  Find(handle, "curl_multi_cleanup", c.multi_cleanup, missing);
  Find(handle, "curl_multi_add_handle", c.multi_add_handle, missing);
  Find(handle, "curl_multi_remove_handle", c.multi_remove_handle, missing);
  Find(handle, "curl_multi_perform", c.multi_perform, missing);
  Find(handle, "curl_multi_info_read", c.multi_info_read, missing);
  Find(handle, "curl_multi_poll", c.multi_poll, missing);
  Find(handle, "curl_multi_wakeup", c.multi_wakeup, missing);
  // version_num packs major, minor and patch into one byte each: 7.85.0 is 0x075500, and 7.84.0,
  // 0x075400, falls below it.
  const curl_version_info_data* version =
      versionInfo != nullptr ? versionInfo(CURLVERSION_NOW) : nullptr;
  if (!missing.empty()) {
    opened.why = fmt::format("the installed libcurl lacks {}", missing);
  } else if (version == nullptr || version->version_num < kOldestVersion) {
    opened.why = fmt::format("the installed libcurl {} is older than 7.85",
                             version != nullptr ? version->version : "");
  }
  if (!opened.why.empty()) {
    // Nothing has been started yet, so the library can still be unloaded. The pointers already
    // found in the table are dead from here on; ok stays false, which keeps OpenCurl from handing
    // them out.
    dlclose(handle);
    return opened;
  }
  if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    opened.why = "libcurl could not start";
    return opened;
  }
  // Kept open for the process: libcurl cannot be unloaded once started.
  opened.ok = true;
  return opened;
}

}  // namespace

// A failure is remembered as well: later calls do not try again but return nullptr with the same
// reason. On success `why` becomes empty. call_once makes simultaneous first calls wait for the
// one that opens the library.
const CurlLibrary* OpenCurl(std::string& why) {
  static std::once_flag once;
  static Opened opened;
  std::call_once(once, [] { opened = Open(); });
  why = opened.why;
  return opened.ok ? &opened.library : nullptr;
}

}  // namespace gm
