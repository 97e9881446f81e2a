/*
 * Hit-tests a point against the link rectangles of the last paint; the lowest index wins on
 * overlap.
 */
#include "controls/text/TextLinks.h"

namespace Tarvo {

int CTextLinks::At(POINT pt) const
{
    for (int i = 0; i < m_nCount; ++i) {
        if (::PtInRect(&m_rects[i], pt)) {
            return i;
        }
    }
    return -1;
}

} // namespace Tarvo
