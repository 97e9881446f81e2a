// Full repaints of a 960×620 window holding a few hundred small controls, against one plain
// BitBlt of the same size measured in the same run; and the cost of a hit test over that tree.
#include <windows.h>

#include <cstdio>
#include <vector>

#include "BenchSummary.h"
#include "LauncherContent.h"
#include "core/Control.h"
#include "core/GdiResources.h"
#include "core/WindowManager.h"

using namespace Tarvo;

namespace {

// Each cell is 960/24 = 40 px wide and 620/16 = 38 px high in integer division. The grid therefore
// covers 608 px, and the bottom 12 px hold only the root.
constexpr int WindowWidth = 960;
constexpr int WindowHeight = 620;
constexpr int Columns = 24;
constexpr int Rows = 16; // 384 cells

// A leaf with a fixed rectangle and its own solid brush, which the handle frees. It paints only by
// filling the paint rectangle of the base class.
class CCellUI : public CControlUI {
public:
    CCellUI(RECT rc, COLORREF color) : m_rcCell(rc), m_brush(::CreateSolidBrush(color)) {}
    RECT Cell() const { return m_rcCell; }
    void PaintBackgroundColor(HDC hDC) override { ::FillRect(hDC, &m_rcPaint, m_brush.Get()); }

private:
    RECT m_rcCell;
    CUIBrushHandle m_brush;
};

// Stands in for a layout: places its cells at fixed rectangles and searches them top first.
class CGridUI : public CCellUI {
public:
    using CCellUI::CCellUI;
    // The grid owns its cells, which live only in m_cells, and deletes them with itself.
    ~CGridUI() override
    {
        for (CCellUI* pCell : m_cells) {
            delete pCell;
        }
    }
    void Add(CCellUI* pCell) { m_cells.push_back(pCell); }
    // Cells are attached with the grid as their parent before the grid attaches itself to the
    // manager.
    void AttachTo(CWindowManagerUI* pManager, CControlUI* pParent, bool bInitialize) override
    {
        for (CCellUI* pCell : m_cells) {
            pCell->AttachTo(pManager, this, bInitialize);
        }
        CCellUI::AttachTo(pManager, pParent, bInitialize);
    }
    // The rectangle passed in only places the grid. Each cell goes back to the rectangle it was
    // built with.
    void SetPosition(RECT rc) override
    {
        CCellUI::SetPosition(rc);
        for (CCellUI* pCell : m_cells) {
            pCell->SetPosition(pCell->Cell());
        }
    }
    // For a hit test pData is the POINT, and a point outside the grid ends the search at once.
    // Cells are searched last to first, the reverse of painting order, so the cell drawn on top
    // wins. A point in a gap between cells falls through to the grid's own search.
    CControlUI* SearchTree(FindControlProc proc, void* pData, UINT uFlags) override
    {
        if ((uFlags & FindHitTest) != 0 && !::PtInRect(&m_rcItem, *static_cast<POINT*>(pData))) {
            return nullptr;
        }
        for (auto it = m_cells.rbegin(); it != m_cells.rend(); ++it) {
            if (CControlUI* pFound = (*it)->SearchTree(proc, pData, uFlags)) {
                return pFound;
            }
        }
        return CCellUI::SearchTree(proc, pData, uFlags);
    }
    // The grid background is painted first, then the cells in order, so later cells cover earlier
    // ones.
    void Paint(HDC hDC, const RECT& rcPaint) override
    {
        CCellUI::Paint(hDC, rcPaint);
        for (CCellUI* pCell : m_cells) {
            pCell->Paint(hDC, rcPaint);
        }
    }

private:
    std::vector<CCellUI*> m_cells;
};

// The launcher's kind of window: skin images, text and markup text painted by the render engine.
class CLauncherUI : public CControlUI {
public:
    void PaintBackgroundImage(HDC hDC) override { bench::PaintLauncherContent(hDC, *Manager(), m_rcPaint); }
};

struct BenchWindow {
    CWindowManagerUI manager;
    HWND hWnd = nullptr;

    static LRESULT CALLBACK Proc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        // WM_NCCREATE carries the this pointer passed to CreateWindowExW, and it is stored so
        // later messages can find the object. Messages that arrive before it find no object and go
        // straight to DefWindowProc.
        if (uMsg == WM_NCCREATE) {
            ::SetWindowLongPtrW(hWnd, GWLP_USERDATA,
                                reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        }
        auto* pSelf = reinterpret_cast<BenchWindow*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        if (pSelf != nullptr) {
            if (uMsg == WM_CREATE) {
                // The manager is bound to the window here, before it is offered any message of its
                // own.
                pSelf->manager.Init(hWnd);
            }
            LRESULT lRes = 0;
            // WM_NCDESTROY, the window's last message, never reaches the manager.
            if (uMsg != WM_NCDESTROY && pSelf->manager.HandleWindowMessage(uMsg, wParam, lParam, lRes)) {
                return lRes;
            }
        }
        return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }

    // The grid of cells, or the given root.
    explicit BenchWindow(bool bLayered, CControlUI* pGivenRoot = nullptr)
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TarvoRepaintBench";
        ::RegisterClassW(&wc);
        // Set before the window exists, so it is already in force when Init runs at WM_CREATE.
        manager.SetLayered(bLayered);
        hWnd = ::CreateWindowExW(0, wc.lpszClassName, L"bench", WS_POPUP | WS_VISIBLE, 0, 0, WindowWidth, WindowHeight,
                                 nullptr, nullptr, wc.hInstance, this);
        if (pGivenRoot != nullptr) {
            manager.AttachRoot(pGivenRoot);
            Repaint();
            return;
        }
        auto* pRoot = new CGridUI(RECT{0, 0, WindowWidth, WindowHeight}, RGB(240, 240, 240));
        const int cellWidth = WindowWidth / Columns;
        const int cellHeight = WindowHeight / Rows;
        for (int row = 0; row < Rows; ++row) {
            for (int column = 0; column < Columns; ++column) {
                // Each cell is inset by 2 px on every side. Column 1 of row 0, for example, gives
                // {42, 2, 78, 36}.
                const RECT rc = {column * cellWidth + 2, row * cellHeight + 2, (column + 1) * cellWidth - 2,
                                 (row + 1) * cellHeight - 2};
                // Colour values stay within 0-255: the row part reaches at most 15 × 15 = 225, the
                // column part 23 × 10 = 230.
                pRoot->Add(new CCellUI(rc, RGB(row * 15, column * 10, 128)));
            }
        }
        manager.AttachRoot(pRoot);
        Repaint();
    }
    ~BenchWindow() { ::DestroyWindow(hWnd); }

    // The whole client area is invalidated without erasing. UpdateWindow then sends WM_PAINT
    // synchronously, so the paint is finished when Repaint returns and timing a call covers it.
    void Repaint()
    {
        ::InvalidateRect(hWnd, nullptr, FALSE);
        ::UpdateWindow(hWnd);
    }
};

double Seconds(LARGE_INTEGER start, LARGE_INTEGER end)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The median time of one call, each call timed alone (the machine is shared: a busy moment
// spoils a call, not the figure).
template <class F> double MedianPerCall(int nCalls, F call)
{
    std::vector<double> times;
    for (int i = 0; i < nCalls; ++i) {
        LARGE_INTEGER start;
        LARGE_INTEGER end;
        ::QueryPerformanceCounter(&start);
        // GDI batches drawing calls. Flushing inside the timed span counts the queued work against
        // the call that issued it.
        call(i);
        ::GdiFlush();
        ::QueryPerformanceCounter(&end);
        times.push_back(Seconds(start, end));
    }
    return bench::Median(times);
}

// The whole loop is timed once and averaged. This suits calls, such as hit tests, that are too
// short to time one by one.
template <class F> double TimePerCall(int nCalls, F call)
{
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    ::QueryPerformanceCounter(&start);
    for (int i = 0; i < nCalls; ++i) {
        call(i);
    }
    ::GdiFlush();
    ::QueryPerformanceCounter(&end);
    return Seconds(start, end) / nCalls;
}

double BitBltBaseline(HWND hWnd, int nCalls)
{
    HDC hWindowDC = ::GetDC(hWnd);
    // Declaration order matters: the selection is undone before the bitmap and then the memory DC
    // are destroyed.
    CUIMemoryDC memoryDC(::CreateCompatibleDC(hWindowDC));
    CUIBitmapHandle bitmap(::CreateCompatibleBitmap(hWindowDC, WindowWidth, WindowHeight));
    CUISelectObject select(memoryDC.Get(), bitmap.Get());
    ::PatBlt(memoryDC.Get(), 0, 0, WindowWidth, WindowHeight, WHITENESS);
    const double seconds = MedianPerCall(
        nCalls, [&](int) { ::BitBlt(hWindowDC, 0, 0, WindowWidth, WindowHeight, memoryDC.Get(), 0, 0, SRCCOPY); });
    ::ReleaseDC(hWnd, hWindowDC);
    return seconds;
}

// Each step of the launcher-like content painted warm into a back buffer like the manager's.
void PrintSteps(BenchWindow& window, double bitblt)
{
    HDC hWindowDC = ::GetDC(window.hWnd);
    // A back buffer of its own, so each step is timed without the window's paint cycle.
    CUIMemoryDC memoryDC(::CreateCompatibleDC(hWindowDC));
    CUIBitmapHandle bitmap(::CreateCompatibleBitmap(hWindowDC, WindowWidth, WindowHeight));
    CUISelectObject select(memoryDC.Get(), bitmap.Get());
    const RECT rcAll = {0, 0, WindowWidth, WindowHeight};
    std::printf("  warm steps of the launcher-like content (median of 50 each):\n");
    for (const bench::LauncherStep& step : bench::LauncherSteps()) {
        const double seconds = MedianPerCall(50, [&](int) { step.paint(memoryDC.Get(), window.manager, rcAll); });
        std::printf("    %-28s %8.1f us = %6.2f x BitBlt\n", step.pstrWhat, seconds * 1e6, seconds / bitblt);
    }
    ::ReleaseDC(window.hWnd, hWindowDC);
}

} // namespace

int main()
{
    constexpr int Repaints = 200;
    constexpr int HitTests = 200000;
    constexpr int WarmUps = 3;
    BenchWindow ordinary(false);
    const double bitblt = BitBltBaseline(ordinary.hWnd, Repaints);
    const double repaint = MedianPerCall(Repaints, [&](int) { ordinary.Repaint(); });
    double layeredRepaint = 0;
    {
        BenchWindow layered(true);
        layeredRepaint = MedianPerCall(Repaints, [&](int) { layered.Repaint(); });
    }
    double launcherFirst = 0;
    double launcherRepaint = 0;
    double launcherLayeredRepaint = 0;
    // If the skin cannot be prepared, the launcher figures stay 0 and are printed as such, and
    // main returns 1.
    const bool bSkin = bench::PrepareLauncherSkin();
    if (bSkin) {
        BenchWindow launcher(false);
        // A single call that attaches a fresh root in place of the grid and paints it for the
        // first time.
        launcherFirst = MedianPerCall(1, [&](int) { launcher.manager.AttachRoot(new CLauncherUI); launcher.Repaint(); });
        // These untimed repaints warm the window, so the timed ones measure warm repaints only.
        for (int i = 0; i < WarmUps; ++i) {
            launcher.Repaint();
        }
        launcherRepaint = MedianPerCall(Repaints, [&](int) { launcher.Repaint(); });
        BenchWindow launcherLayered(true, new CLauncherUI);
        for (int i = 0; i < WarmUps; ++i) {
            launcherLayered.Repaint();
        }
        // The layered launcher window gets half as many timed repaints as the others.
        launcherLayeredRepaint = MedianPerCall(Repaints / 2, [&](int) { launcherLayered.Repaint(); });
        std::printf("baseline BitBlt %dx%d (median of %d): %.1f us\n", WindowWidth, WindowHeight, Repaints,
                    bitblt * 1e6);
        PrintSteps(launcher, bitblt);
    }
    // volatile keeps the hit-test results from being optimised away.
    volatile int nFound = 0;
    const double hitTest = TimePerCall(HitTests, [&](int i) {
        // The two multipliers spread the points over the window. For i = 1 the point is (239,
        // 569), which lies in the gaps between cells, so no cell takes it.
        const POINT pt = {static_cast<LONG>(i * 7919LL % WindowWidth), static_cast<LONG>(i * 104729LL % WindowHeight)};
        nFound = nFound + (ordinary.manager.ControlAt(pt) != nullptr ? 1 : 0);
    });

    // The count includes the grid root: 24 × 16 + 1 = 385.
    std::printf("controls: %d in a %dx%d window; repaints: median of each timed alone\n", Columns * Rows + 1,
                WindowWidth, WindowHeight);
    std::printf("baseline BitBlt %dx%d: %.1f us\n", WindowWidth, WindowHeight, bitblt * 1e6);
    std::printf("full repaint:         %.1f us = %.2f x BitBlt\n", repaint * 1e6, repaint / bitblt);
    std::printf("full layered repaint: %.1f us = %.2f x BitBlt\n", layeredRepaint * 1e6, layeredRepaint / bitblt);
    std::printf("launcher-like first paint (images decoded, nothing composed): %.1f us = %.2f x BitBlt\n",
                launcherFirst * 1e6, launcherFirst / bitblt);
    std::printf("launcher-like warm repaint (nine-grid images, text, markup text): %.1f us = %.2f x BitBlt\n",
                launcherRepaint * 1e6, launcherRepaint / bitblt);
    std::printf("launcher-like warm layered repaint: %.1f us = %.2f x BitBlt\n", launcherLayeredRepaint * 1e6,
                launcherLayeredRepaint / bitblt);
    std::printf("hit test:             %.3f us = %.4f x BitBlt\n", hitTest * 1e6, hitTest / bitblt);
    char szValue[64];
    char szBaseline[64];
    std::snprintf(szValue, sizeof szValue, "%.0f us", launcherRepaint * 1e6);
    std::snprintf(szBaseline, sizeof szBaseline, "%.0f us one 960x620 BitBlt", bitblt * 1e6);
    // The figure is the warm launcher repaint over one BitBlt, which is 0 when the skin was not
    // prepared.
    bench::SummaryLine("warm full repaint (launcher-like)", szValue, szBaseline, launcherRepaint / bitblt, 10.0);
    return bSkin ? 0 : 1;
}
