/*
 * Runs the paint manager's lifecycle and the process-wide message routing. The constructor starts
 * GDI+ and the default font. Init binds a window and its DC and enters the manager in a
 * process-wide list, which PreDispatch searches for every queued message before it is dispatched.
 * AttachRoot swaps control trees and hands the old tree to a deferred-deletion queue drained by a
 * posted message. ForgetControl clears every cached pointer this manager holds to a control. The
 * filter, painter and translator lists keep each entry at most once. The resource calls forward to
 * the shared CResourceSettingsUI state.
 */
#include "WindowManager.h"

#include "Control.h"
#include "ResourceSettings.h"
#include "StartupMarks.h"

#include <gdiplus.h>

namespace Tarvo {

namespace {

// msimg32 is process-wide; the first manager loads it and it stays. (Common controls wait for
// the first tooltip: see WindowManagerMessages.cpp.)
void InitProcessOnce()
{
    // The library handle is never freed; later managers skip the load.
    static bool s_bDone = false;
    if (s_bDone) {
        return;
    }
    s_bDone = true;
    ::LoadLibraryW(L"msimg32.dll");
}

CUIPtrList& ManagerList()
{
    // Constructed on first use, so managers created during static initialisation still find it.
    static CUIPtrList s_managers;
    return s_managers;
}

bool RemoveFirst(CUIPtrList& list, const void* p)
{
    // Only the first occurrence is removed, which is enough because AddOnce never stores
    // duplicates. Returns false when the entry is absent.
    const int nIndex = list.Find(p);
    return nIndex >= 0 && list.Remove(nIndex);
}

bool AddOnce(CUIPtrList& list, void* p)
{
    // Rejects null and entries already present; otherwise the result is that of Add.
    return p != nullptr && list.Find(p) < 0 && list.Add(p);
}

CControlUI* ControlContainingPoint(CControlUI* pControl, void* pData)
{
    // pData is a POINT in client coordinates. PtInRect excludes the right and bottom edges.
    const RECT rc = pControl->Position();
    return ::PtInRect(&rc, *static_cast<const POINT*>(pData)) ? pControl : nullptr;
}

CControlUI* ForgetEveryControl(CControlUI* pControl, void* pData)
{
    // Returning null keeps the search going, so every control in the tree is visited.
    static_cast<CWindowManagerUI*>(pData)->ForgetControl(pControl);
    return nullptr;
}

} // namespace

CWindowManagerUI::CWindowManagerUI()
{
    InitProcessOnce();
    Gdiplus::GdiplusStartupInput input;
    // A failed start leaves the token at 0, which the destructor reads as "not started".
    if (Gdiplus::GdiplusStartup(&m_gdiplusToken, &input, nullptr) != Gdiplus::Ok) {
        m_gdiplusToken = 0;
    }
    CStartupMarksUI::Mark(L"GDI+ ready");
    InitDefaultFont();
}

CWindowManagerUI::~CWindowManagerUI()
{
    // Deferred objects are deleted before the root and the name index go, and the manager leaves
    // the list last.
    DeletePendingObjects();
    m_nameIndex.RemoveAll();
    delete m_pRoot;
    m_pRoot = nullptr;
    if (m_gdiplusToken != 0) {
        Gdiplus::GdiplusShutdown(m_gdiplusToken);
    }
    DestroyFonts();
    m_images.RemoveAll();
    DestroyTables();
    KillAllTimers();
    if (m_hToolTipWnd != nullptr) {
        ::DestroyWindow(m_hToolTipWnd);
    }
    DropBackBuffer();
    if (m_hPaintDC != nullptr) {
        ::ReleaseDC(m_hWnd, m_hPaintDC);
    }
    RemoveFirst(ManagerList(), this);
}

void CWindowManagerUI::Init(HWND hWnd)
{
    // Init may be called again; the DC of the earlier window is released first.
    if (m_hPaintDC != nullptr) {
        ::ReleaseDC(m_hWnd, m_hPaintDC);
    }
    m_hWnd = hWnd;
    m_hPaintDC = ::GetDC(hWnd);
    // A repeated Init does not enter the manager twice.
    AddOnce(ManagerList(), this);
}

void CWindowManagerUI::SetInstance(HINSTANCE hInstance)
{
    // These static forwarders share one set of settings among all managers.
    CResourceSettingsUI::SetInstance(hInstance);
}

HINSTANCE CWindowManagerUI::Instance()
{
    return CResourceSettingsUI::Instance();
}

void CWindowManagerUI::SetResourceInstance(HINSTANCE hInstance)
{
    CResourceSettingsUI::SetResourceInstance(hInstance);
}

HINSTANCE CWindowManagerUI::ResourceModule()
{
    return CResourceSettingsUI::ResourceModule();
}

void CWindowManagerUI::SetResourcePath(const wchar_t* pstrPath)
{
    CResourceSettingsUI::SetResourcePath(pstrPath);
}

const CUIString& CWindowManagerUI::ResourcePath()
{
    return CResourceSettingsUI::ResourcePath();
}

void CWindowManagerUI::SetResourceZip(const wchar_t* pstrName, bool bCached)
{
    CResourceSettingsUI::SetResourceZip(pstrName, bCached);
}

bool CWindowManagerUI::SetResourceZipMemory(const void* pBytes, DWORD dwSize)
{
    return CResourceSettingsUI::SetResourceZipMemory(pBytes, dwSize);
}

const CUIString& CWindowManagerUI::ResourceZip()
{
    return CResourceSettingsUI::ResourceZip();
}

const UIImageInfo* CWindowManagerUI::AddImage(const wchar_t* pstrName, const wchar_t* pstrType, DWORD dwMask)
{
    // Images are kept per manager in m_images.
    return m_images.AddImage(pstrName, pstrType, dwMask);
}

const UIImageInfo* CWindowManagerUI::FindImage(const wchar_t* pstrName) const
{
    return m_images.FindImage(pstrName);
}

const UIImageInfo* CWindowManagerUI::FindOrAddImage(const wchar_t* pstrName, const wchar_t* pstrType, DWORD dwMask)
{
    return m_images.FindOrAddImage(pstrName, pstrType, dwMask);
}

const CUIPtrList& CWindowManagerUI::Managers()
{
    return ManagerList();
}

bool CWindowManagerUI::AttachRoot(CControlUI* pRoot)
{
    // Cleared first, because these pointers may point into the tree being replaced.
    SetFocusControl(nullptr);
    m_pKeyControl = nullptr;
    m_pHoverControl = nullptr;
    m_pClickControl = nullptr;
    // Attaching the current root again must not queue it for deletion.
    if (m_pRoot != nullptr && m_pRoot != pRoot) {
        m_postPainters.Empty();
        // The old tree dies later; nothing of this manager may keep pointing into it.
        m_pRoot->SearchTree(ForgetEveryControl, this, 0);
        // Detaching before queuing keeps the dying tree from reaching this manager.
        m_pRoot->AttachTo(nullptr, nullptr, false);
        DeleteLater(m_pRoot);
        // The deletion runs only after the current message returns, so code still inside the old
        // tree's controls is not cut off. Without a window, it waits for the destructor.
        if (m_hWnd != nullptr) {
            ::PostMessageW(m_hWnd, WM_UI_DELETE_LATER, 0, 0);
        }
    }
    m_pRoot = pRoot;
    m_bLayoutNeeded = true;
    m_bFirstLayout = true;
    m_bFocusNeeded = true;
    // The shadow is created once, on the first attach.
    if (m_shadow.ShadowWindow() == nullptr) {
        m_shadow.Create(this);
    }
    // A null root still resets the layout flags but reports false.
    if (pRoot == nullptr) {
        return false;
    }
    // The root keeps its own parent while being bound to this manager.
    pRoot->AttachTo(this, pRoot->Parent(), true);
    IndexNames(pRoot);
    return true;
}

void CWindowManagerUI::SetInitialSize(int cx, int cy)
{
    m_szInitial = {cx, cy};
}

void CWindowManagerUI::DeleteLater(CControlUI* pObject)
{
    // Duplicates are ignored, so an object queued twice is deleted only once.
    AddOnce(m_deleteLater, pObject);
}

void CWindowManagerUI::DeletePendingObjects()
{
    // Destructors may queue more objects; they wait for the next round.
    CUIPtrList pending(std::move(m_deleteLater));
    // Emptied explicitly, so the list is in a known empty state whatever the move left behind.
    m_deleteLater.Empty();
    for (int i = 0; i < pending.GetSize(); ++i) {
        delete static_cast<CControlUI*>(pending.GetAt(i));
    }
}

void CWindowManagerUI::ForgetControl(CControlUI* pControl)
{
    // Clears pointers to this control only, not its children; to clear a whole tree, walk it as
    // ForgetEveryControl does.
    if (pControl == nullptr) {
        return;
    }
    if (m_pKeyControl == pControl) {
        m_pKeyControl = nullptr;
    }
    if (m_pHoverControl == pControl) {
        m_pHoverControl = nullptr;
    }
    if (m_pClickControl == pControl) {
        // The capture only served this control; keeping it would swallow the cursor for good.
        m_pClickControl = nullptr;
        if (m_bMouseCaptured) {
            m_bMouseCaptured = false;
            ::ReleaseCapture();
        }
    }
    if (m_pFocus == pControl) {
        m_pFocus = nullptr;
    }
    if (m_pCaretOwner == pControl) {
        m_pCaretOwner = nullptr;
    }
    RemoveTimersOf(pControl);
    RemoveFirst(m_postPainters, pControl);
    const CUIString strName = pControl->Name();
    // Another control registered under the same name keeps its index entry.
    if (!strName.IsEmpty() && m_nameIndex.Find(strName) == pControl) {
        m_nameIndex.Remove(strName);
    }
    ForgetOptionOfGroups(pControl);
}

CControlUI* CWindowManagerUI::ControlAt(POINT pt) const
{
    if (m_pRoot == nullptr) {
        return nullptr;
    }
    // Skips hidden and non-hit-testable controls and checks the topmost ones first.
    return m_pRoot->SearchTree(ControlContainingPoint, &pt, FindVisible | FindHitTest | FindTopFirst);
}

bool CWindowManagerUI::AddPreFilter(IMessageFilterUI* pFilter)
{
    return AddOnce(m_preFilters, pFilter);
}

bool CWindowManagerUI::RemovePreFilter(IMessageFilterUI* pFilter)
{
    return RemoveFirst(m_preFilters, pFilter);
}

bool CWindowManagerUI::AddMessageFilter(IMessageFilterUI* pFilter)
{
    return AddOnce(m_messageFilters, pFilter);
}

bool CWindowManagerUI::RemoveMessageFilter(IMessageFilterUI* pFilter)
{
    return RemoveFirst(m_messageFilters, pFilter);
}

bool CWindowManagerUI::AddPostPainter(CControlUI* pControl)
{
    return AddOnce(m_postPainters, pControl);
}

bool CWindowManagerUI::RemovePostPainter(CControlUI* pControl)
{
    return RemoveFirst(m_postPainters, pControl);
}

bool CWindowManagerUI::AddTranslator(ITranslateAccelerator* pTranslator)
{
    return AddOnce(m_translators, pTranslator);
}

bool CWindowManagerUI::RemoveTranslator(ITranslateAccelerator* pTranslator)
{
    return RemoveFirst(m_translators, pTranslator);
}

bool CWindowManagerUI::TranslateAccelerator(MSG* pMsg)
{
    // Translators are asked in registration order; the first one returning 0 claims the message.
    for (int i = 0; i < m_translators.GetSize(); ++i) {
        if (static_cast<ITranslateAccelerator*>(m_translators.GetAt(i))->TranslateKey(pMsg) == 0) {
            return true;
        }
    }
    return false;
}

bool CWindowManagerUI::PreDispatch(MSG* pMsg)
{
    const HWND hWnd = pMsg->hwnd;
    if (hWnd == nullptr) {
        return false;
    }
    LRESULT lRes = 0;
    const CUIPtrList& managers = ManagerList();
    // A top-level window is served only by its own manager, whose result decides. For a child
    // window, every manager whose window is one of its ancestors may pre-handle it, but the
    // message is still dispatched.
    const bool bChild = (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0;
    for (int i = 0; i < managers.GetSize(); ++i) {
        auto* pManager = static_cast<CWindowManagerUI*>(managers.GetAt(i));
        if (!bChild) {
            if (pManager->m_hWnd != hWnd) {
                continue;
            }
            if (pManager->TranslateAccelerator(pMsg)) {
                return true;
            }
            return pManager->PreHandleMessage(pMsg->message, pMsg->wParam, pMsg->lParam, lRes);
        }
        // A child with no parent never enters this loop.
        for (HWND hAncestor = ::GetParent(hWnd); hAncestor != nullptr; hAncestor = ::GetParent(hAncestor)) {
            if (pManager->m_hWnd == hWnd || pManager->m_hWnd == hAncestor) {
                if (pManager->TranslateAccelerator(pMsg)) {
                    return true;
                }
                pManager->PreHandleMessage(pMsg->message, pMsg->wParam, pMsg->lParam, lRes);
                break;
            }
        }
    }
    return false;
}

void CWindowManagerUI::RunMessageLoop()
{
    MSG msg = {};
    // GetMessage returns 0 on WM_QUIT and -1 on error; both end the loop.
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!PreDispatch(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

} // namespace Tarvo
