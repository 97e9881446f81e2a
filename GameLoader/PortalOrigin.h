#pragma once

#include <string>

// "scheme://authority" of an address, as the log names where a request came from; the whole text
// when it has no "://".
std::wstring LocationOrigin(const std::wstring& url);

// True when the address is "https://" on exactly the portal host: no other scheme, port, user
// name or host that only begins or ends like it.
bool IsPortalLocation(const std::wstring& url);
