// A window object that deletes itself is deleted only when no frame of its own code is on the stack.
#include "SkinnedTestWindow.h"

#include "core/WindowWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace guitest;
using namespace Tarvo;

namespace {

constexpr UINT kRunNestedLoop = WM_APP + 1;
constexpr UINT kSendNestedLoop = WM_APP + 2;
constexpr UINT kDestroyWhileCreated = WM_APP + 3;

// What happened, in order; kept outside the objects, which are deleted on the way.
std::vector<std::string> g_events;

// Deletes itself with its window. kRunNestedLoop pumps messages until the window is gone;
// kSendNestedLoop sends kRunNestedLoop to itself, so that two of its handlers are on the stack.
class CSelfDeletingWindow final : public CWindowWnd {
public:
    explicit CSelfDeletingWindow(bool bDestroyOnCreate = false) : m_bDestroyOnCreate(bDestroyOnCreate) {}

    LPCWSTR WindowClassName() const override { return L"TarvoSelfDeletingWnd"; }

    LRESULT ProcessWindowMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override
    {
        const HWND hWnd = WindowHandle();
        if (uMsg == WM_CREATE && m_bDestroyOnCreate) {
            ::DestroyWindow(hWnd);
            g_events.push_back("create handler returns");
            return 0;
        }
        if (uMsg == kRunNestedLoop) {
            PumpUntil([hWnd] { return !::IsWindow(hWnd); });
            g_events.push_back("nested loop ended");
            return 0;
        }
        if (uMsg == kSendNestedLoop) {
            ::SendMessageW(hWnd, kRunNestedLoop, 0, 0);
            g_events.push_back("outer handler returns");
            return 0;
        }
        return CallPreviousProc(uMsg, wParam, lParam);
    }

    void OnFinalWindowMessage(HWND /*hWnd*/) override
    {
        g_events.push_back("deleted");
        delete this;
    }

private:
    ~CSelfDeletingWindow() = default;

    bool m_bDestroyOnCreate;
};

class WindowFrameTest : public testing::Test {
protected:
    void SetUp() override { g_events.clear(); }

    static CSelfDeletingWindow* Open(bool bDestroyOnCreate = false)
    {
        auto* pWindow = new CSelfDeletingWindow(bDestroyOnCreate);
        pWindow->Create(nullptr, L"self-deleting", WS_POPUP, 0, 0, 0, 100, 100);
        return pWindow;
    }
};

struct NestingCase {
    const char* name;
    UINT message;
    std::vector<std::string> expected;
};

TEST_F(WindowFrameTest, DestroyedInANestedLoopTheObjectGoesWhenTheOutermostHandlerReturns)
{
    const NestingCase cases[] = {
        {"one handler", kRunNestedLoop, {"nested loop ended", "deleted"}},
        {"two handlers", kSendNestedLoop, {"nested loop ended", "outer handler returns", "deleted"}},
    };
    for (const NestingCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_events.clear();
        CSelfDeletingWindow* pWindow = Open();
        const HWND hWnd = pWindow->WindowHandle();
        ASSERT_TRUE(::IsWindow(hWnd));
        const std::weak_ptr<const void> life = pWindow->LifeToken();
        ::PostMessageW(hWnd, WM_CLOSE, 0, 0);
        ::SendMessageW(hWnd, c.message, 0, 0);
        EXPECT_EQ(g_events, c.expected);
        EXPECT_TRUE(life.expired());
        EXPECT_FALSE(::IsWindow(hWnd));
    }
}

TEST_F(WindowFrameTest, AfterTheLoopTheObjectKnowsItsWindowIsGone)
{
    // A window of the base with a handler that looks at its object after the nested loop.
    class CLookingWindow : public CSkinnedTestWindow {
    public:
        CLookingWindow() : CSkinnedTestWindow(L"<Window size=\"100,100\"><VerticalLayout/></Window>") {}
        LRESULT OnCustomMessage(UINT uMsg, WPARAM, LPARAM, bool& bHandled) override
        {
            if (uMsg == kRunNestedLoop) {
                const HWND hWnd = WindowHandle();
                PumpUntil([hWnd] { return !::IsWindow(hWnd); });
                goneAfterLoop = IsWindowGone();
                handleAfterLoop = WindowHandle();
                bHandled = false; // the base would go on to the paint manager and the default procedure
            }
            return 0;
        }
        bool goneAfterLoop = false;
        HWND handleAfterLoop = reinterpret_cast<HWND>(1);
    };
    CLookingWindow window;
    ASSERT_NE(window.CreateAt(nullptr, 100, 100), nullptr);
    EXPECT_FALSE(window.IsWindowGone());
    ::PostMessageW(window.WindowHandle(), WM_CLOSE, 0, 0);
    ::SendMessageW(window.WindowHandle(), kRunNestedLoop, 0, 0);
    EXPECT_TRUE(window.goneAfterLoop);
    EXPECT_EQ(window.handleAfterLoop, nullptr);
    EXPECT_EQ(window.closes, std::vector<WPARAM>{0});
}

TEST_F(WindowFrameTest, DestroyedWhileBeingCreatedCreateGivesNullAndTheObjectGoesWithIt)
{
    auto* pWindow = new CSelfDeletingWindow(true);
    const std::weak_ptr<const void> life = pWindow->LifeToken();
    EXPECT_EQ(pWindow->Create(nullptr, L"self-deleting", WS_POPUP, 0, 0, 0, 100, 100), nullptr);
    EXPECT_TRUE(life.expired());
    EXPECT_EQ(g_events, (std::vector<std::string>{"create handler returns", "deleted"}));
}

TEST_F(WindowFrameTest, ANormalCloseDeletesAtOnce)
{
    CSelfDeletingWindow* pWindow = Open();
    const std::weak_ptr<const void> life = pWindow->LifeToken();
    ::SendMessageW(pWindow->WindowHandle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(life.expired());
    EXPECT_EQ(g_events, std::vector<std::string>{"deleted"});
}

} // namespace
