/*
 * Tests WriteClientSetting and ReadClientSetting against a setting.xml in a fresh temporary
 * folder, and GetClientSettingPath against the client folder. Each test writes or prepares the
 * file, calls the code under test, then checks the result two ways: through Parse, which reads the
 * bytes back with tinyxml2 on its own, and through raw byte searches for what a parse discards.
 * The cases cover creating the file and replacing one value while keeping everything else. They
 * also cover round trips of empty, markup, blank, CR and non-ASCII values. Malformed, damaged,
 * oversized, locked or unsaveable files must be refused and left byte for byte as they were.
 */
#include "ClientSettings.h"

#include "TestFiles.h"
#include "TestPaths.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <windows.h>

#include <vector>

namespace {

using wxlmtest::ReadFileBytes;
using wxlmtest::TempDir;
using wxlmtest::WriteFileBytes;

// The file as the platform client would see it: the root's child elements as (name, text) pairs.
struct Parsed {
    // Stays empty when the file cannot be read or has no root element, so comparing it with an
    // expected name fails rather than crashes.
    std::string rootName;
    std::vector<std::pair<std::string, std::string>> children;
};

// Reads the raw bytes and parses them with tinyxml2 directly, independent of the code under test.
// Only direct child elements of the root are collected, in document order. Text beside them,
// comments, attributes and deeper elements are not kept.
Parsed Parse(const std::wstring& path)
{
    Parsed parsed;
    const auto bytes = ReadFileBytes(path);
    if (!bytes)
        return parsed;
    tinyxml2::XMLDocument document;
    // The parse result is not checked; a failed parse shows up through RootElement returning null.
    document.Parse(bytes->data(), bytes->size());
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root)
        return parsed;
    parsed.rootName = root->Name();
    for (const tinyxml2::XMLElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement())
        parsed.children.emplace_back(child->Name(), child->GetText() ? child->GetText() : "");
    return parsed;
}

using Children = std::vector<std::pair<std::string, std::string>>;

class ClientSettingsTest : public ::testing::Test {
protected:
    // Declared before m_path, so the folder exists when m_path's initializer uses it; reordering
    // the two members would build the path from an unconstructed TempDir.
    TempDir m_temp;
    std::wstring m_path = m_temp / L"setting.xml";
};

TEST_F(ClientSettingsTest, FirstWriteCreatesTheFileWithRootSettings)
{
    // The file does not exist yet, so this write must create it with a root element of its own.
    ASSERT_TRUE(WriteClientSetting("qvwindowid", L"4242", m_path));
    const Parsed parsed = Parse(m_path);
    EXPECT_EQ(parsed.rootName, "settings");
    EXPECT_EQ(parsed.children, (Children{{"qvwindowid", "4242"}}));
    std::wstring value;
    EXPECT_TRUE(ReadClientSetting("qvwindowid", m_path, value));
    EXPECT_EQ(value, L"4242");
}

TEST_F(ClientSettingsTest, WritesReplaceTheValueAndKeepEverythingElse)
{
    // The prepared file has a declaration, a comment, a root named other than settings with an
    // attribute, a key that differs from "qvwindowid" only in case, and nested content.
    ASSERT_TRUE(WriteFileBytes(m_path, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                                       "<!-- written by the client -->\n"
                                       "<Client version=\"3\">\n"
                                       "  <lang>en</lang>\n"
                                       "  <QvWindowId>9</QvWindowId>\n"
                                       "  <qvwindowid>1</qvwindowid>\n"
                                       "  <extra><deep a=\"b\">t</deep></extra>\n"
                                       "</Client>\n"));
    // Two writes to the same key, then a new key. Parsed below, the keys must match
    // case-sensitively, replace the value in place, and append the new element after the existing
    // children.
    ASSERT_TRUE(WriteClientSetting("qvwindowid", L"2", m_path));
    ASSERT_TRUE(WriteClientSetting("qvwindowid", L"3", m_path));
    ASSERT_TRUE(WriteClientSetting("loginsource", L"QV", m_path));

    const Parsed parsed = Parse(m_path);
    EXPECT_EQ(parsed.rootName, "Client");
    EXPECT_EQ(
        parsed.children,
        (Children{{"lang", "en"}, {"QvWindowId", "9"}, {"qvwindowid", "3"}, {"extra", ""}, {"loginsource", "QV"}}));
    // Parse drops the declaration, comments, attributes and deeper elements, so these are checked
    // in the raw bytes.
    const std::string bytes = ReadFileBytes(m_path).value_or("");
    EXPECT_NE(bytes.find("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("<!-- written by the client -->"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("<Client version=\"3\">"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("<deep a=\"b\">t</deep>"), std::string::npos) << bytes;

    std::wstring value;
    EXPECT_TRUE(ReadClientSetting("QvWindowId", m_path, value));
    EXPECT_EQ(value, L"9");
    EXPECT_TRUE(ReadClientSetting("qvwindowid", m_path, value));
    EXPECT_EQ(value, L"3");
}

TEST_F(ClientSettingsTest, WriteDropsNestedContentOfTheElement)
{
    // The element holds a child element, text and a comment, all of which the write must remove.
    ASSERT_TRUE(WriteFileBytes(m_path, "<settings><qvwindowid><nested/>old<!-- c --></qvwindowid></settings>"));
    ASSERT_TRUE(WriteClientSetting("qvwindowid", L"77", m_path));
    const std::string bytes = ReadFileBytes(m_path).value_or("");
    // Neither the nested element nor the old text may survive anywhere in the file.
    EXPECT_EQ(bytes.find("nested"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("old"), std::string::npos) << bytes;
    EXPECT_EQ(Parse(m_path).children, (Children{{"qvwindowid", "77"}}));
}

TEST_F(ClientSettingsTest, ReadOfAnEmptyOrMissingElementLeavesTheValue)
{
    // loginsource is empty and qvwindowid holds only a child element: both count as found, yet
    // have no text. A differently cased key and an absent one are not found.
    ASSERT_TRUE(WriteFileBytes(m_path, "<settings><loginsource/><qvwindowid><a/></qvwindowid></settings>"));
    const std::pair<std::string, bool> cases[] = {
        {"loginsource", true}, {"qvwindowid", true}, {"QVWINDOWID", false}, {"missing", false}};
    for (const auto& [key, found] : cases) {
        std::wstring value = L"keep";
        EXPECT_EQ(ReadClientSetting(key, m_path, value), found) << key;
        // Whether found or not, a value without text never overwrites the caller's string.
        EXPECT_EQ(value, L"keep") << key;
    }
}

TEST_F(ClientSettingsTest, EmptyAndMarkupValuesRoundTrip)
{
    // Covers the empty value, every character that needs escaping in XML, an inner space and a
    // long digit string.
    const std::wstring values[] = {L"", L"a<b>&\"c'", L"two words", L"12345678901234567890"};
    for (const auto& written : values) {
        ASSERT_TRUE(WriteClientSetting("loginsource", written, m_path));
        std::wstring read = L"before";
        ASSERT_TRUE(ReadClientSetting("loginsource", m_path, read));
        // An empty value is written and found, but reads back as no text, so the preset string
        // stays.
        EXPECT_EQ(read, written.empty() ? L"before" : written);
        // Rewriting the same key each time must not add a second element.
        EXPECT_EQ(Parse(m_path).children.size(), 1u);
    }
}

// The parser drops text that is only white space and reads CR as LF; such values must still
// come back as written, for the launcher and for a reader with the same parser.
TEST_F(ClientSettingsTest, BlankValuesAndCarriageReturnsRoundTrip)
{
    // Whitespace-only values, CR alone, CR LF, and leading and trailing spaces: all forms the
    // parser would collapse or translate if stored as plain text.
    const std::wstring values[] = {L" ", L"\n", L" \t\r\n\v\f ", L"a\rb", L"a\r\nb", L"\r", L" lead and trail "};
    for (const auto& written : values) {
        ASSERT_TRUE(WriteClientSetting("loginsource", written, m_path));
        // Writing the other key rewrites the file once more, so the blank value must also survive
        // a rewrite it was not part of.
        ASSERT_TRUE(WriteClientSetting("qvwindowid", L"77", m_path));
        std::wstring read = L"before";
        ASSERT_TRUE(ReadClientSetting("loginsource", m_path, read));
        EXPECT_EQ(read, written);
        const Children children = Parse(m_path).children;
        ASSERT_EQ(children.size(), 2u);
        // The narrow copy is exact because every value here is ASCII; tinyxml2 reading the same
        // text as written shows the stored form is one the parser keeps.
        EXPECT_EQ(children[0].second, std::string(written.begin(), written.end()));
    }
}

TEST_F(ClientSettingsTest, NonAsciiValueIsStoredAsUtf8AndReadBack)
{
    ASSERT_TRUE(WriteClientSetting("loginsource", L"caf\u00e9 \u4e2d", m_path));
    // Checks the raw bytes rather than a parse, so the encoding on disk is pinned and not just the
    // round trip.
    EXPECT_NE(ReadFileBytes(m_path).value_or("").find("caf\xc3\xa9 \xe4\xb8\xad"), std::string::npos);
    std::wstring value;
    ASSERT_TRUE(ReadClientSetting("loginsource", m_path, value));
    EXPECT_EQ(value, L"caf\u00e9 \u4e2d");
}

TEST_F(ClientSettingsTest, AnsiTextWrittenByTheClientIsReadInTheAnsiCodePage)
{
    // No declaration, and bytes that are not valid UTF-8: the reader is expected to decode them in
    // the ANSI code page rather than refuse the file.
    ASSERT_TRUE(WriteFileBytes(m_path, "<settings><loginsource>caf\xe9</loginsource></settings>"));
    std::wstring value;
    ASSERT_TRUE(ReadClientSetting("loginsource", m_path, value));
    EXPECT_EQ(value, L"caf\u00e9");
}

TEST_F(ClientSettingsTest, PathOutsideTheAnsiCodePageWorks)
{
    // A folder name with characters outside the ANSI code page; both calls must reach it through a
    // wide path.
    const std::wstring folder = m_temp / L"\u4e2d\u6587";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring path = folder + L"\\setting.xml";
    ASSERT_TRUE(WriteClientSetting("qvwindowid", L"5", path));
    std::wstring value;
    ASSERT_TRUE(ReadClientSetting("qvwindowid", path, value));
    EXPECT_EQ(value, L"5");
}

// Files the launcher must not rewrite: each stays byte for byte as it was.
TEST_F(ClientSettingsTest, MalformedFileIsNeitherReadNorRewritten)
{
    // Each content lacks a single well-formed root element: empty, unclosed element or root, plain
    // text, a lone comment, a lone declaration, or binary bytes.
    const std::string contents[] = {
        "",
        "<settings><qvwindowid>1</settings>",
        "<settings><qvwindowid>1</qvwindowid>",
        "not xml at all",
        "<!-- only a comment -->",
        "<?xml version=\"1.0\"?>",
        std::string("\x00\x01\x02\xff\xfe", 5),
    };
    for (const auto& content : contents) {
        ASSERT_TRUE(WriteFileBytes(m_path, content));
        EXPECT_FALSE(WriteClientSetting("qvwindowid", L"2", m_path)) << content;
        // Compares the optional bytes with the string, so a deleted file also fails.
        EXPECT_EQ(ReadFileBytes(m_path), content) << content;
        std::wstring value = L"keep";
        EXPECT_FALSE(ReadClientSetting("qvwindowid", m_path, value)) << content;
        EXPECT_EQ(value, L"keep");
    }
}

// Zero or negative counts give an empty string.
std::string Repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Takes 7 bytes per level: depth 20000 gives 140000 bytes of open tags followed by their close
// tags.
std::string Nested(int depth)
{
    return Repeated("<a>", depth) + Repeated("</a>", depth);
}

// A valid file of exactly size bytes: the padding is a comment.
std::string PaddedTo(size_t size)
{
    const std::string head = "<settings><qvwindowid>1</qvwindowid></settings><!--";
    const std::string tail = "-->";
    // size must be at least 54, the head and tail together. PaddedTo(1024 * 1024) has 1048576 - 54
    // = 1048522 padding bytes.
    return head + std::string(size - head.size() - tail.size(), 'x') + tail;
}

// Inputs that once overran the parser's buffer or its stack: a file read as UTF-8 that ends
// inside a multi-byte character, and elements nested far deeper than any settings file; and
// files beyond the size of any settings file. Each is refused and stays byte for byte.
TEST_F(ClientSettingsTest, DamagedDeepOrHugeFileIsNeitherReadNorRewritten)
{
    // Each content is labelled for the failure message; the last case is one byte past 1024 *
    // 1024.
    const std::pair<const char*, std::string> cases[] = {
        {"byte order mark, cut character", "\xEF\xBB\xBF<a>\xD0"},
        {"UTF-8 declaration, cut character",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><settings><qvwindowid>1</qvwindowid>\xE4\xB8"},
        {"20000 deep", "<settings>" + Nested(20000) + "<qvwindowid>1</qvwindowid></settings>"},
        {"20000 deep, never closed", Repeated("<a>", 20000)},
        {"beyond the size limit", PaddedTo(1024 * 1024 + 1)},
    };
    for (const auto& [what, content] : cases) {
        ASSERT_TRUE(WriteFileBytes(m_path, content));
        EXPECT_FALSE(WriteClientSetting("qvwindowid", L"2", m_path)) << what;
        EXPECT_EQ(ReadFileBytes(m_path), content) << what;
        std::wstring value = L"keep";
        EXPECT_FALSE(ReadClientSetting("qvwindowid", m_path, value)) << what;
        EXPECT_EQ(value, L"keep") << what;
    }
}

TEST_F(ClientSettingsTest, ModeratelyNestedFileStillWorks)
{
    // Nesting far below the 20000 levels refused above must still read and write normally.
    ASSERT_TRUE(WriteFileBytes(m_path, "<settings>" + Nested(49) + "<qvwindowid>1</qvwindowid></settings>"));
    ASSERT_TRUE(WriteClientSetting("qvwindowid", L"2", m_path));
    std::wstring value;
    EXPECT_TRUE(ReadClientSetting("qvwindowid", m_path, value));
    EXPECT_EQ(value, L"2");
}

// What is written must be readable again: a file at the limit is read, and a write that would
// take it past the limit is refused and leaves it as it was.
TEST_F(ClientSettingsTest, FileAtTheSizeLimitIsReadAndNeverWrittenPastIt)
{
    // Exactly 1024 * 1024 bytes, the largest size still accepted.
    const std::string content = PaddedTo(1024 * 1024);
    ASSERT_TRUE(WriteFileBytes(m_path, content));
    std::wstring value;
    EXPECT_TRUE(ReadClientSetting("qvwindowid", m_path, value));
    EXPECT_EQ(value, L"1");
    // Adding a loginsource element would make the file longer than the limit, so the write is
    // refused.
    EXPECT_FALSE(WriteClientSetting("loginsource", L"QV", m_path));
    EXPECT_EQ(ReadFileBytes(m_path), content);
    // The refused write leaves the file readable.
    EXPECT_TRUE(ReadClientSetting("qvwindowid", m_path, value));
}

// An entity inside the declaration must be written back exactly as it was read, or the saved
// file no longer parses and every later read and write fails.
TEST_F(ClientSettingsTest, DeclarationWithAnEntityIsWrittenBackAsItWas)
{
    // The version attribute holds an escaped ampersand, which a naive write would print unescaped.
    const std::string declaration = "<?xml version=\"&amp;#x\"?>";
    ASSERT_TRUE(WriteFileBytes(m_path, declaration + "\n<settings><qvwindowid>1</qvwindowid></settings>\n"));
    for (const wchar_t* written : {L"2", L"3"}) {
        ASSERT_TRUE(WriteClientSetting("qvwindowid", written, m_path));
        // rfind with position 0 is a starts-with test: the file must still begin with the
        // declaration exactly.
        EXPECT_EQ(ReadFileBytes(m_path).value_or("").rfind(declaration, 0), 0u) << ReadFileBytes(m_path).value_or("");
        std::wstring value;
        EXPECT_TRUE(ReadClientSetting("qvwindowid", m_path, value));
        EXPECT_EQ(value, written);
    }
    // A write of a new key after both rewrites proves the file still parses.
    EXPECT_TRUE(WriteClientSetting("loginsource", L"QV", m_path));
}

// The parser reads text and an end tag after the root element, but prints the text back where
// it refuses it on the next read: writing would make every value unreadable.
TEST_F(ClientSettingsTest, FileThatWouldNotReadAgainIsReadButNotRewritten)
{
    // Text and an end tag, or a stray greater-than and end tag, follow the root.
    const std::string contents[] = {"<settings><qvwindowid>12</qvwindowid></settings>x</a>",
                                    "<settings><qvwindowid>12</qvwindowid></settings>></settings>"};
    for (const std::string& content : contents) {
        ASSERT_TRUE(WriteFileBytes(m_path, content));
        EXPECT_FALSE(WriteClientSetting("loginsource", L"QV", m_path)) << content;
        EXPECT_EQ(ReadFileBytes(m_path), content);
        std::wstring value;
        // Reading is judged separately from writing: the value is still returned even though the
        // file is not rewritten.
        EXPECT_TRUE(ReadClientSetting("qvwindowid", m_path, value)) << content;
        EXPECT_EQ(value, L"12");
    }
}

TEST_F(ClientSettingsTest, LockedFileIsNeitherReadNorRewritten)
{
    const std::string content = "<settings><qvwindowid>1</qvwindowid></settings>";
    ASSERT_TRUE(WriteFileBytes(m_path, content));
    {
        // Share mode 0 lets no other open succeed while this handle is held, so both read and
        // write must fail.
        HANDLE lock = CreateFileW(m_path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(lock, INVALID_HANDLE_VALUE);
        std::wstring value;
        EXPECT_FALSE(ReadClientSetting("qvwindowid", m_path, value));
        EXPECT_FALSE(WriteClientSetting("qvwindowid", L"2", m_path));
        CloseHandle(lock);
    }
    // After the handle is closed the file is exactly as before.
    EXPECT_EQ(ReadFileBytes(m_path), content);
}

// Wine run as root writes read-only files regardless, so a file another process holds open for
// reading only stands in for a file that cannot be saved.
TEST_F(ClientSettingsTest, FileThatCannotBeSavedIsReadButNotRewritten)
{
    const std::string content = "<settings><qvwindowid>1</qvwindowid></settings>";
    ASSERT_TRUE(WriteFileBytes(m_path, content));
    {
        // FILE_SHARE_READ lets the reader open the file again but refuses any open for writing.
        HANDLE reader = CreateFileW(m_path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(reader, INVALID_HANDLE_VALUE);
        EXPECT_FALSE(WriteClientSetting("qvwindowid", L"2", m_path));
        std::wstring value;
        EXPECT_TRUE(ReadClientSetting("qvwindowid", m_path, value));
        EXPECT_EQ(value, L"1");
        CloseHandle(reader);
    }
    EXPECT_EQ(ReadFileBytes(m_path), content);
}

TEST_F(ClientSettingsTest, MissingFolderOrFolderInPlaceOfTheFileFails)
{
    // The missing parent folder must not be created by the write.
    EXPECT_FALSE(WriteClientSetting("qvwindowid", L"1", m_temp / L"missing\\setting.xml"));
    EXPECT_FALSE(wxlmtest::FileExists(m_temp / L"missing"));
    // A folder now occupies the file's path; reading and writing it both fail.
    ASSERT_TRUE(CreateDirectoryW(m_path.c_str(), nullptr));
    EXPECT_FALSE(WriteClientSetting("qvwindowid", L"1", m_path));
    std::wstring value;
    EXPECT_FALSE(ReadClientSetting("qvwindowid", m_path, value));
    EXPECT_FALSE(ReadClientSetting("qvwindowid", m_temp / L"absent.xml", value));
}

// Text beside the root element reads back with a line feed more after every write, so the file
// would grow at every start: it is read, and left as it is.
TEST_F(ClientSettingsTest, FileThatWouldGrowAtEveryWriteIsReadButNotRewritten)
{
    // Text after or before the root element, with or without a comment beside it.
    const std::string contents[] = {
        "<settings><qvwindowid>12</qvwindowid></settings>trailing text<!-- c -->",
        "<settings><qvwindowid>12</qvwindowid></settings>\r\n\r\nx<!---->",
        "leading text<settings><qvwindowid>12</qvwindowid></settings>",
        "<!-- c -->text<settings><qvwindowid>12</qvwindowid></settings>",
    };
    for (const std::string& content : contents) {
        SCOPED_TRACE(content);
        ASSERT_TRUE(WriteFileBytes(m_path, content));
        // Return values are ignored: only the unchanged bytes after three starts matter.
        for (int start = 0; start < 3; ++start)
            WriteClientSetting("loginsource", L"QV", m_path);
        EXPECT_EQ(ReadFileBytes(m_path), content);
        std::wstring value;
        EXPECT_TRUE(ReadClientSetting("qvwindowid", m_path, value));
        EXPECT_EQ(value, L"12");
    }
}

// Whatever else the client keeps in the file, writing the same value again leaves it as it is.
TEST_F(ClientSettingsTest, WritingTheSameValueAgainLeavesTheFileAsItIs)
{
    const std::string contents[] = {
        "<settings><qvwindowid>12</qvwindowid></settings>",
        "<?xml version=\"1.0\"?>\r\n<!-- the client's -->\r\n<settings>\r\n  <a x=\"1\"/>\r\n</settings>\r\n",
        "<settings><loginsource> </loginsource><b>&amp;&lt;\r</b><![CDATA[x]]></settings>",
    };
    for (const std::string& content : contents) {
        SCOPED_TRACE(content);
        ASSERT_TRUE(WriteFileBytes(m_path, content));
        // The first write may reformat the client's file; the second, with the same value, must
        // leave its bytes identical.
        ASSERT_TRUE(WriteClientSetting("loginsource", L"QV", m_path));
        const std::optional<std::string> once = ReadFileBytes(m_path);
        ASSERT_TRUE(WriteClientSetting("loginsource", L"QV", m_path));
        EXPECT_EQ(ReadFileBytes(m_path), once);
    }
}

TEST(ClientSettingPathTest, IsSettingXmlInTheClientFolderWhichItCreates)
{
    // Records whether the folder existed, since GetClientSettingPath is expected to create it.
    const bool existed = wxlmtest::FileExists(wxlmtest::ClientDir());
    EXPECT_EQ(GetClientSettingPath(), wxlmtest::ClientSettingsPath());
    const DWORD attributes = GetFileAttributesW(wxlmtest::ClientDir().c_str());
    EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
    // Removes the folder only when this test created it, leaving the prefix as it was found.
    if (!existed)
        RemoveDirectoryW(wxlmtest::ClientDir().c_str());
}

} // namespace
