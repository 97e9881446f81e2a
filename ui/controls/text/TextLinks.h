#pragma once

#include "core/UIString.h"

#include <windows.h>

namespace Tarvo {

// The links a text control found while painting its markup: the painter fills the rectangles and
// targets and reports how many it found; the control asks which link lies under the mouse.
class CTextLinks {
public:
    static constexpr int MaxLinks = 8;

    int Count() const { return m_nCount; }
    RECT Rect(int nIndex) const { return IsLink(nIndex) ? m_rects[nIndex] : RECT{}; }
    CUIString Target(int nIndex) const { return IsLink(nIndex) ? m_targets[nIndex] : CUIString(); }
    // The link under pt, or -1.
    int At(POINT pt) const;

    // Painting fills the entries from nFirst on (up to MaxLinks in all).
    RECT* Rects(int nFirst = 0) { return m_rects + nFirst; }
    CUIString* Targets(int nFirst = 0) { return m_targets + nFirst; }
    // What the painter found; a count it could not have found is none.
    void SetCount(int nCount) { m_nCount = nCount >= 0 && nCount <= MaxLinks ? nCount : 0; }

private:
    bool IsLink(int nIndex) const { return nIndex >= 0 && nIndex < m_nCount; }

    RECT m_rects[MaxLinks] = {};
    CUIString m_targets[MaxLinks];
    int m_nCount = 0;
};

} // namespace Tarvo
