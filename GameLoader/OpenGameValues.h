#pragma once

#include <optional>
#include <string>

// The two values of the page's open-game request that reach the game's command line.
struct OpenGameValues {
    std::optional<std::wstring> token; // set when the request holds "token" as a JSON string
    std::optional<std::wstring> qvext; // the same for "qvext"

    bool operator==(const OpenGameValues&) const = default;
};

// The values of a request text; nothing when the text is not JSON. A root that is not an object
// holds neither value.
std::optional<OpenGameValues> ReadOpenGameValues(const std::wstring& text);

// The bridge hands the request over in the ANSI code page and the game gets its values as C strings.
// The name of the first value ("token", "qvext") that the launcher would not use exactly as the page
// sent it in pageText (a character the code page lacks or maps to another, a NUL), or "request"
// when the handed-over text no longer reads as JSON; empty when both values arrive intact.
std::wstring OpenGameValueNotIntact(const std::wstring& pageText, const std::string& handedOver);
