/*
 * Holds the selected indexes as a sorted set plus an anchor index, with -1 meaning none. It
 * applies list-box click rules and shifts both the set and the anchor when rows are inserted or
 * removed.
 */
#include "controls/lists/ListSelection.h"

#include <algorithm>

namespace Tarvo {

void CListSelection::Click(int nIndex, bool bCtrl, bool bShift, bool bMulti)
{
    if (nIndex < 0) {
        return;
    }
    // Without multiple selection, or without modifiers, every click selects just this row, Ctrl
    // and Shift included.
    if (!bMulti || (!bCtrl && !bShift)) {
        SelectOnly(nIndex);
        return;
    }
    if (bShift) {
        // With no anchor yet, the range starts at the clicked row and so selects that row alone.
        // Ctrl+Shift keeps the rest of the selection.
        SelectRange(m_nAnchor >= 0 ? m_nAnchor : nIndex, nIndex, bCtrl);
        return;
    }
    // Ctrl alone toggles: a selected row is removed, any other is added. Either way the anchor
    // moves there.
    if (!Remove(nIndex)) {
        m_selected.insert(nIndex);
    }
    m_nAnchor = nIndex;
}

void CListSelection::SelectOnly(int nIndex)
{
    m_selected.clear();
    if (nIndex >= 0) {
        m_selected.insert(nIndex);
    }
    m_nAnchor = nIndex;
}

void CListSelection::Add(int nIndex)
{
    if (nIndex >= 0) {
        m_selected.insert(nIndex);
        m_nAnchor = nIndex;
    }
}

bool CListSelection::Remove(int nIndex)
{
    return m_selected.erase(nIndex) != 0;
}

void CListSelection::Clear()
{
    m_selected.clear();
    m_nAnchor = -1;
}

// The anchor stays where the range started, so a further Shift click reshapes the same range.
void CListSelection::SelectRange(int nFrom, int nTo, bool bKeepOthers)
{
    if (nFrom < 0 || nTo < 0) {
        return;
    }
    if (!bKeepOthers) {
        m_selected.clear();
    }
    // From 5 to 2 inserts 2, 3, 4 and 5, and the anchor stays 5.
    for (int i = std::min(nFrom, nTo); i <= std::max(nFrom, nTo); ++i) {
        m_selected.insert(i);
    }
    m_nAnchor = nFrom;
}

void CListSelection::RowRemoved(int nIndex)
{
    std::set<int> moved;
    // Selected {1,3,6} with row 3 removed becomes {1,5}, and an anchor of 6 becomes 5.
    for (int i : m_selected) {
        if (i != nIndex) {
            moved.insert(i > nIndex ? i - 1 : i);
        }
    }
    m_selected.swap(moved);
    if (m_nAnchor == nIndex) {
        m_nAnchor = -1;
    } else if (m_nAnchor > nIndex) {
        --m_nAnchor;
    }
}

void CListSelection::RowInserted(int nIndex)
{
    std::set<int> moved;
    for (int i : m_selected) {
        // Selected {1,3} with a row inserted at 3 becomes {1,4}. An anchor at the insert index
        // moves down as well.
        moved.insert(i >= nIndex ? i + 1 : i);
    }
    m_selected.swap(moved);
    if (m_nAnchor >= nIndex) {
        ++m_nAnchor;
    }
}

} // namespace Tarvo
