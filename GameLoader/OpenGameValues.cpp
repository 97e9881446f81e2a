#include "OpenGameValues.h"

#include "Common.h"
#include "JsonText.h"

namespace {

std::optional<std::wstring> StringMember(const Json::Value& root, const char* key)
{
    const Json::Value* member = root.find(key, key + std::char_traits<char>::length(key));
    if (!member || !member->isString())
        return std::nullopt;
    return JsonStringToWide(*member);
}

bool HoldsNul(const std::optional<std::wstring>& value)
{
    return value && value->find(L'\0') != std::wstring::npos;
}

} // namespace

std::optional<OpenGameValues> ReadOpenGameValues(const std::wstring& text)
{
    Json::Value root;
    if (!ParseJsonText(text, root))
        return std::nullopt;
    OpenGameValues values;
    if (!root.isObject())
        return values;
    try {
        values.token = StringMember(root, "token");
        values.qvext = StringMember(root, "qvext");
    } catch (...) {
        // A value the library cannot read keeps what was set so far.
    }
    return values;
}

std::wstring OpenGameValueNotIntact(const std::wstring& pageText, const std::string& handedOver)
{
    const std::optional<OpenGameValues> page = ReadOpenGameValues(pageText);
    const std::optional<OpenGameValues> used = ReadOpenGameValues(MultiToWide(handedOver, CP_ACP));
    // Text that is not JSON is no request; one that reads as JSON only before the conversion is.
    if (!page)
        return {};
    if (!used)
        return L"request";
    if (page->token != used->token || HoldsNul(used->token))
        return L"token";
    if (page->qvext != used->qvext || HoldsNul(used->qvext))
        return L"qvext";
    return {};
}
