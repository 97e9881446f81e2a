/*
 * Moves keyboard focus among the windowless controls and runs their timers on the host window. A
 * focus change goes through DropFocus, which sends kill-focus to the old control, and then
 * SetFocusControl sends set-focus to the new one. Tab order comes from one SearchTree walk with
 * TabVisitor, and MoveFocus wraps around at either end. Control timers are records in m_timers,
 * owned by the manager and keyed by control, window and local id, each holding a system timer id
 * below ControlTimerIdLimit; a stopped record keeps its id until RemoveTimersOf or KillAllTimers
 * deletes it.
 */
#include "WindowManager.h"

#include "Control.h"

namespace Tarvo {

namespace {

// Carried through one SearchTree walk: pLastTabStop is the latest tab stop seen, and bNextIsIt
// turns true once a forward walk passes pStart.
struct TabSearchState {
    CControlUI* pStart;
    CControlUI* pLastTabStop;
    bool bForward;
    bool bNextIsIt;
};

// Returns the control that ends the search, or null to go on. With tab stops A, B, C in walk order
// and pStart B, forward returns C and backward returns A. With pStart A going backward it returns
// null, the walk goes on, and pLastTabStop ends at C, which MoveFocus uses to wrap. A null pStart
// returns the first tab stop in either direction.
CControlUI* TabVisitor(CControlUI* pControl, void* pData)
{
    auto* pState = static_cast<TabSearchState*>(pData);
    // The start is matched before the tab-stop test, so it is never recorded as pLastTabStop.
    if (pControl == pState->pStart) {
        if (!pState->bForward) {
            return pState->pLastTabStop;
        }
        pState->bNextIsIt = true;
        return nullptr;
    }
    if ((pControl->InputFlags() & InputTabStop) == 0) {
        return nullptr;
    }
    pState->pLastTabStop = pControl;
    return pState->bNextIsIt || pState->pStart == nullptr ? pControl : nullptr;
}

} // namespace

void CWindowManagerUI::SetFocusControl(CControlUI* pControl)
{
    // The native window takes focus first, since key messages go to the focused window, not to the
    // control.
    if (m_hWnd != nullptr && ::GetFocus() != m_hWnd && pControl != m_pFocus) {
        ::SetFocus(m_hWnd);
    }
    if (pControl == m_pFocus) {
        return;
    }
    // The old control loses focus even when pControl is then refused, so a hidden, disabled or
    // foreign control leaves no control focused.
    DropFocus(pControl);
    if (pControl == nullptr) {
        return;
    }
    if (pControl->Manager() == this && pControl->IsVisible() && pControl->IsEnabled()) {
        m_pFocus = pControl;
        SendEvent(pControl, EventSetFocus);
        // The event may have removed the control.
        if (m_pFocus == pControl) {
            SendNotification(pControl, L"setfocus");
        }
    }
}

void CWindowManagerUI::DropFocus(CControlUI* pNewFocus)
{
    CControlUI* pOld = m_pFocus;
    if (pOld == nullptr) {
        return;
    }
    // The new control goes along as the event's sender; the notification follows only if the
    // handler left focus unchanged.
    SendEvent(pOld, EventKillFocus, 0, 0, 0, 0, pNewFocus);
    if (m_pFocus == pOld) {
        SendNotification(pOld, L"killfocus");
    }
    m_pFocus = nullptr;
}

void CWindowManagerUI::FocusNearestTabStop(CControlUI* pControl)
{
    ::SetFocus(m_hWnd);
    if (pControl == nullptr) {
        return;
    }
    DropFocus(pControl);
    // Assigned directly, with no set-focus event or notification; when pControl is the first tab
    // stop this is null.
    m_pFocus = TabSearch(pControl, false, nullptr);
    m_bFocusNeeded = true;
    if (m_pRoot != nullptr && m_pRoot->IsVisible()) {
        m_pRoot->MarkForLayout();
    }
}

CControlUI* CWindowManagerUI::TabSearch(CControlUI* pStart, bool bForward, CControlUI** ppLastSeen) const
{
    if (m_pRoot == nullptr) {
        return nullptr;
    }
    TabSearchState state = {pStart, nullptr, bForward, false};
    CControlUI* pFound = m_pRoot->SearchTree(TabVisitor, &state, FindVisible | FindEnabled | FindMeFirst);
    if (ppLastSeen != nullptr) {
        *ppLastSeen = state.pLastTabStop;
    }
    return pFound;
}

bool CWindowManagerUI::MoveFocus(bool bForward)
{
    // Forward moves wait while a layout is pending and report success without moving; backward
    // moves are never deferred.
    if (m_bLayoutNeeded && bForward) {
        m_bFocusNeeded = true;
        if (m_hWnd != nullptr) {
            ::InvalidateRect(m_hWnd, nullptr, FALSE);
        }
        return true;
    }
    CControlUI* pLastSeen = nullptr;
    CControlUI* pNext = TabSearch(m_pFocus, bForward, &pLastSeen);
    if (pNext == nullptr) {
        // Wrap-around: forward past the last tab stop restarts at the first; backward before the
        // first takes the last tab stop the walk saw.
        pNext = bForward ? TabSearch(nullptr, true, nullptr) : pLastSeen;
    }
    SetFocusControl(pNext);
    m_bFocusNeeded = false;
    return true;
}

int CWindowManagerUI::FindTimer(const CControlUI* pControl, UINT localId) const
{
    for (int i = 0; i < m_timers.GetSize(); ++i) {
        const auto* pTimer = static_cast<const UITimerInfo*>(m_timers.GetAt(i));
        // Stopped records match too, so they can be restarted or read.
        if (pTimer->sender == pControl && pTimer->window == m_hWnd && pTimer->localId == localId) {
            return i;
        }
    }
    return -1;
}

UINT CWindowManagerUI::NextSystemTimerId()
{
    // Ids wrap below 240; one still held by a record would hand the system timer of another
    // control over to the new one, so held ids are skipped.
    for (UINT nTry = 0; nTry < ControlTimerIdLimit; ++nTry) {
        // The counter starts at 4096, so the first id handed out is 4097 % 240 = 17.
        m_uNextTimerId = (m_uNextTimerId + 1) % ControlTimerIdLimit;
        bool bHeld = false;
        for (int i = 0; i < m_timers.GetSize() && !bHeld; ++i) {
            const auto* pTimer = static_cast<const UITimerInfo*>(m_timers.GetAt(i));
            bHeld = pTimer->window == m_hWnd && pTimer->systemId == m_uNextTimerId;
        }
        if (!bHeld) {
            return m_uNextTimerId;
        }
    }
    // Every id is held; StartTimer treats this value as failure.
    return ControlTimerIdLimit;
}

bool CWindowManagerUI::StartTimer(CControlUI* pControl, UINT localId, UINT elapseMs)
{
    if (pControl == nullptr || m_hWnd == nullptr) {
        return false;
    }
    const int nIndex = FindTimer(pControl, localId);
    if (nIndex >= 0) {
        auto* pTimer = static_cast<UITimerInfo*>(m_timers.GetAt(nIndex));
        // An existing record restarts only when stopped, reusing its system id; starting a running
        // timer again fails and keeps its old interval.
        if (!pTimer->stopped || ::SetTimer(m_hWnd, pTimer->systemId, elapseMs, nullptr) == 0) {
            return false;
        }
        pTimer->stopped = false;
        pTimer->elapseMs = elapseMs;
        return true;
    }
    const UINT systemId = NextSystemTimerId();
    if (systemId >= ControlTimerIdLimit || ::SetTimer(m_hWnd, systemId, elapseMs, nullptr) == 0) {
        return false;
    }
    auto* pTimer = new UITimerInfo{pControl, localId, m_hWnd, systemId, false, elapseMs};
    // If the record cannot be stored the system timer is killed, so none fires without a record.
    if (!m_timers.Add(pTimer)) {
        ::KillTimer(m_hWnd, systemId);
        delete pTimer;
        return false;
    }
    return true;
}

bool CWindowManagerUI::StopTimer(CControlUI* pControl, UINT localId)
{
    for (int i = 0; i < m_timers.GetSize(); ++i) {
        auto* pTimer = static_cast<UITimerInfo*>(m_timers.GetAt(i));
        if (pTimer->sender == pControl && pTimer->window == m_hWnd && pTimer->localId == localId && !pTimer->stopped) {
            if (::IsWindow(m_hWnd)) {
                ::KillTimer(m_hWnd, pTimer->systemId);
            }
            // The record stays so its system id remains held and can be reused on restart; a
            // second stop finds no running match and returns false.
            pTimer->stopped = true;
            return true;
        }
    }
    return false;
}

UINT CWindowManagerUI::TimerSystemId(CControlUI* pControl, UINT localId) const
{
    const int nIndex = FindTimer(pControl, localId);
    return nIndex >= 0 ? static_cast<const UITimerInfo*>(m_timers.GetAt(nIndex))->systemId : 0;
}

UINT CWindowManagerUI::TimerElapse(CControlUI* pControl, UINT localId) const
{
    const int nIndex = FindTimer(pControl, localId);
    if (nIndex < 0) {
        return 0;
    }
    const auto* pTimer = static_cast<const UITimerInfo*>(m_timers.GetAt(nIndex));
    return pTimer->stopped ? 0 : pTimer->elapseMs;
}

void CWindowManagerUI::RemoveTimersOf(const CControlUI* pControl)
{
    // Walks backward so removing entry i does not skip the next; deleting the records frees their
    // system ids.
    for (int i = m_timers.GetSize() - 1; i >= 0; --i) {
        auto* pTimer = static_cast<UITimerInfo*>(m_timers.GetAt(i));
        if (pTimer->sender != pControl || pTimer->window != m_hWnd) {
            continue;
        }
        if (!pTimer->stopped && ::IsWindow(m_hWnd)) {
            ::KillTimer(m_hWnd, pTimer->systemId);
        }
        m_timers.Remove(i);
        delete pTimer;
    }
}

void CWindowManagerUI::KillAllTimers()
{
    for (int i = 0; i < m_timers.GetSize(); ++i) {
        auto* pTimer = static_cast<UITimerInfo*>(m_timers.GetAt(i));
        // Records of other windows are deleted too, but only this window's running timers are
        // killed.
        if (!pTimer->stopped && pTimer->window == m_hWnd && ::IsWindow(m_hWnd)) {
            ::KillTimer(m_hWnd, pTimer->systemId);
        }
        delete pTimer;
    }
    m_timers.Empty();
}

} // namespace Tarvo
