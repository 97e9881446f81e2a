/*
 * Reads and parses the scenario text. Load finds the file through WXLM_PORTAL_SCENARIO and decodes
 * it from UTF-8. Parse splits the text into lines and hands each line to ParseLine, which tries
 * page, then object-wide, then page-rule and script-step directives in that order. A line that
 * matches none is written to the record file. PageFor later picks the rule for a URL. ParseNumber
 * and Unescape turn directive arguments into values.
 */
#include "Scenario.h"

#include "Environment.h"

#include "RecordFile.h"
#include "../../ui/core/UIHandle.h"

#include <cwchar>

namespace wxlmportal {

namespace {

std::string ReadFileBytes(const std::wstring& path)
{
    const Tarvo::CUIKernelHandle file(::CreateFileW(path.c_str(), GENERIC_READ,
                                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    // A file that cannot be opened or sized, or one larger than 256 MiB, reads as empty, which
    // parses as the default scenario.
    if (!file || !::GetFileSizeEx(file.Get(), &size) || size.QuadPart > 256 * 1024 * 1024) {
        return {};
    }
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    // An empty file skips ReadFile. The result is cut to the bytes actually read, in case fewer
    // arrive than the size promised.
    if (!bytes.empty() && !::ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) {
        return {};
    }
    bytes.resize(read);
    return bytes;
}

std::wstring FromUtf8(const std::string& bytes)
{
    if (bytes.empty()) {
        return {};
    }
    // The first call only measures the wide length and the second fills the buffer. A failed
    // measure gives 0 and so an empty string.
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), length);
    return text;
}

// Splits "keyword rest of line" at the first blank.
std::pair<std::wstring_view, std::wstring_view> SplitKeyword(std::wstring_view line)
{
    // Only the first single space splits, so "frame a.htm 404" gives "frame" and "a.htm 404". A
    // line with no space is all keyword with an empty argument.
    const size_t blank = line.find(L' ');
    if (blank == std::wstring_view::npos) {
        return {line, {}};
    }
    return {line.substr(0, blank), line.substr(blank + 1)};
}

int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9') {
        return c - L'0';
    }
    if (c >= L'a' && c <= L'f') {
        return c - L'a' + 10;
    }
    if (c >= L'A' && c <= L'F') {
        return c - L'A' + 10;
    }
    return -1;
}

// "\uXXXX" at text[i]: the code unit, or -1.
long UnicodeEscape(std::wstring_view text, size_t i)
{
    if (i + 6 > text.size() || text[i + 1] != L'u') {
        return -1;
    }
    long value = 0;
    for (size_t k = i + 2; k < i + 6; ++k) {
        const int digit = HexDigit(text[k]);
        if (digit < 0) {
            return -1;
        }
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

std::optional<LONG> ParseNumber(std::wstring_view text)
{
    const std::wstring copy(text);
    if (copy.empty()) {
        return std::nullopt;
    }
    wchar_t* end = nullptr;
    errno = 0;
    // A leading minus uses base 10, so "-0x10" stops at the x and is rejected as not fully
    // consumed. Otherwise base 0 lets 0x prefixes be read as hex.
    long long value = copy[0] == L'-' ? std::wcstoll(copy.c_str(), &end, 10) : std::wcstoll(copy.c_str(), &end, 0);
    // Values must fit in INT32_MIN..UINT32_MAX, and errno catches overflow of long long itself.
    if (end != copy.c_str() + copy.size() || errno != 0 || value < INT32_MIN || value > UINT32_MAX) {
        return std::nullopt;
    }
    // The low 32 bits are kept, so an HRESULT written as 0x80004005 (2147500037) becomes the LONG
    // -2147467259, and 0xFFFFFFFF becomes -1.
    return static_cast<LONG>(static_cast<int64_t>(value) & 0xFFFFFFFF);
}

std::wstring CScenario::Unescape(std::wstring_view text)
{
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end is kept as written.
        if (text[i] != L'\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const long code = UnicodeEscape(text, i);
        if (code >= 0) {
            out += static_cast<wchar_t>(code);
            i += 5;
            continue;
        }
        switch (text[i + 1]) {
        case L'\\':
            out += L'\\';
            break;
        case L't':
            out += L'\t';
            break;
        case L'n':
            out += L'\n';
            break;
        case L'r':
            out += L'\r';
            break;
        default:
            // For an unknown escape, only the backslash is copied. The next character is then
            // handled on the following pass, so \q stays \q.
            out += text[i];
            continue;
        }
        ++i;
    }
    return out;
}

CScenario CScenario::Load()
{
    const std::wstring path = EnvironmentText(L"WXLM_PORTAL_SCENARIO");
    return path.empty() ? CScenario() : Parse(FromUtf8(ReadFileBytes(path)));
}

CScenario CScenario::Parse(std::wstring_view text)
{
    CScenario scenario;
    size_t start = 0;
    // Using <= lets a last line with no newline be parsed. A trailing newline yields one final
    // empty line, which is skipped.
    while (start <= text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring_view::npos) {
            end = text.size();
        }
        std::wstring_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == L'\r') {
            line.remove_suffix(1);
        }
        // Blank lines and lines starting with # are skipped.
        if (!line.empty() && line.front() != L'#') {
            scenario.ParseLine(line);
        }
        start = end + 1;
    }
    return scenario;
}

void CScenario::ParseLine(std::wstring_view line)
{
    const auto [keyword, argument] = SplitKeyword(line);
    // Each page line starts a new rule. The directives after it attach to that rule until the next
    // page line.
    if (keyword == L"page") {
        PageRule rule;
        rule.prefix = Unescape(argument);
        m_rules.push_back(std::move(rule));
        return;
    }
    // Object-wide directives are tried first, so they apply anywhere, even before the first page
    // line. Rule directives before any page line end up recorded as unknown.
    if (ParseObjectDirective(keyword, argument)) {
        return;
    }
    if (!m_rules.empty() && ParseRuleDirective(m_rules.back(), keyword, argument)) {
        return;
    }
    CRecordFile::Append({L"scenario", L"unknown", line});
}

bool CScenario::ParseObjectDirective(std::wstring_view keyword, std::wstring_view argument)
{
    if (keyword == L"nowebbrowser" && argument.empty()) {
        m_bWebBrowser = false;
        return true;
    }
    HRESULT* const result = keyword == L"initnew" ? &m_initNewResult : keyword == L"create" ? &m_createResult : nullptr;
    // Only initnew, create and miscstatus take a number. miscstatus replaces the whole default
    // mask rather than adding to it.
    if (result == nullptr && keyword != L"miscstatus") {
        return false;
    }
    const std::optional<LONG> number = ParseNumber(argument);
    // A bad number is not accepted here. The line falls through to the rule directives, and if
    // nothing else matches it is recorded as unknown.
    if (!number) {
        return false;
    }
    if (result != nullptr) {
        *result = *number;
    } else {
        m_miscStatus = static_cast<DWORD>(*number);
    }
    return true;
}

bool CScenario::ParseRuleDirective(PageRule& rule, std::wstring_view keyword, std::wstring_view argument)
{
    if (keyword == L"status") {
        rule.status = ParseNumber(argument);
        return rule.status.has_value();
    }
    if (keyword == L"hold" && argument.empty()) {
        rule.hold = true;
        return true;
    }
    if (keyword == L"navigate") {
        rule.navigateResult = ParseNumber(argument);
        return rule.navigateResult.has_value();
    }
    if (keyword == L"title") {
        rule.title = Unescape(argument);
        return true;
    }
    if (keyword == L"redirect") {
        rule.redirect = Unescape(argument);
        return !rule.redirect->empty();
    }
    if (keyword == L"frame") {
        // The argument is "url" or "url status", for example "frame a.htm 404". An empty URL, or a
        // status that is not a number, rejects the line.
        const auto [url, status] = SplitKeyword(argument);
        if (url.empty()) {
            return false;
        }
        FrameSpec frame{Unescape(url), std::nullopt};
        if (!status.empty()) {
            frame.status = ParseNumber(status);
            if (!frame.status) {
                return false;
            }
        }
        rule.frames.push_back(std::move(frame));
        return true;
    }
    return ParseStep(rule, keyword, argument);
}

bool CScenario::ParseStep(PageRule& rule, std::wstring_view keyword, std::wstring_view argument)
{
    static const struct {
        const wchar_t* keyword;
        ScriptStepKind kind;
    } kSteps[] = {
        {L"call", ScriptStepKind::Call},
        {L"call-int", ScriptStepKind::CallInt},
        {L"call-null", ScriptStepKind::CallNull},
        {L"call-object", ScriptStepKind::CallObject},
        {L"call-none", ScriptStepKind::CallNone},
        {L"call-two", ScriptStepKind::CallTwo},
        {L"call-name", ScriptStepKind::CallName},
        {L"newwindow", ScriptStepKind::NewWindow},
        {L"scripterror", ScriptStepKind::ScriptError},
        {L"scripterror-without", ScriptStepKind::ScriptErrorWithout},
    };
    // The keyword must match exactly. Matching no entry leaves the line unknown.
    for (const auto& entry : kSteps) {
        if (keyword != entry.keyword) {
            continue;
        }
        ScriptStep step;
        step.kind = entry.kind;
        // Every step starts with the default script-visible name and the whole unescaped argument
        // as its text. The kinds below then adjust or reject it.
        step.name = L"g_callCppFunc";
        step.text = Unescape(argument);
        if (entry.kind == ScriptStepKind::CallName) {
            // "call-name f hello" asks for the name f with the text hello.
            const auto [name, text] = SplitKeyword(argument);
            step.name = Unescape(name);
            step.text = Unescape(text);
        } else if (entry.kind == ScriptStepKind::CallInt) {
            const std::optional<LONG> number = ParseNumber(argument);
            if (!number) {
                return false;
            }
            step.number = *number;
        } else if (entry.kind == ScriptStepKind::ScriptErrorWithout && step.text.empty()) {
            return false;
        }
        rule.steps.push_back(std::move(step));
        return true;
    }
    return false;
}

PageRule CScenario::PageFor(std::wstring_view url) const
{
    // Rules are tried in file order and the first match wins. A prefix of * matches any URL, and
    // so does an empty prefix, since an empty string starts every URL.
    for (const PageRule& rule : m_rules) {
        if (rule.prefix == L"*" || url.substr(0, rule.prefix.size()) == rule.prefix) {
            return rule;
        }
    }
    // With no match, the result is a default-constructed rule: no status, frames or steps, and the
    // default title.
    return PageRule{};
}

} // namespace wxlmportal
