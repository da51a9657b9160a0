#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gm {

// `text` as one value of a web address's query: every byte but letters, digits and
// "-._~!$'()*,/:?@" becomes "%XX" (a space "%20", UTF-8 byte by byte), so that no text can end
// its value ("&", "#"), start another ("="), or read as anything but itself ("+", "%").
std::string EncodeUrlComponent(std::string_view text);

// The host of an http or https address, with its port when it names one, lower case; "" when
// it is not such an address, names a user before its host ("https://a@b"), or holds a byte
// that has no place in an address.
std::string HostOf(std::string_view address);

// Whether `url` begins with "http://" or "https://", in any case: the only addresses a web
// request is made to.
bool IsWebAddress(std::string_view url);

// Why `address` may not be opened, or "": only http and https addresses whose host is one of
// `hosts` are handed to a browser.
std::string WhyNotOpened(std::string_view address, const std::vector<std::string>& hosts);

}  // namespace gm
