#pragma once

#include "controls/lists/ListInterfaces.h"

namespace Tarvo {

class CControlUI;
class IContainerUI;

// The bookkeeping a list owner (a list, a combo) keeps of its rows: each row knows its owner and
// its index, and the owner's current row follows the rows put in or taken out before it. The rows
// are the items of the given container; controls among them that are no list rows are skipped.
class CListRows {
public:
    CListRows(IListOwnerUI& owner, const IContainerUI& rows) : m_owner(owner), m_rows(rows) {}

    IListItemUI* RowAt(int nIndex) const;
    int Current() const { return m_iCurrent; }
    // The current row becomes nIndex; the one before it is returned.
    int SetCurrent(int nIndex);

    // A control went in at nIndex: it and the later rows get their indexes, the current row moves
    // down with them, and a row gets its owner. True for a row that came in selected ("selected"
    // before it had an owner): it shows unselected now, and the owner selects it.
    bool Inserted(int nIndex);
    // The control at nIndex is about to go: it has no owner any more, and the current row is
    // forgotten when it is that one, or moves up with the later rows.
    void Removing(int nIndex, CControlUI& control);
    // The rows from nIndex on get their indexes (after one went).
    void Renumber(int nIndex);
    // Every row is about to go.
    void RemovingAll();
    // "itemselect" from the sender: the new current row and the one before it. Sent last by the
    // owners, since its handler may remove rows.
    static void NotifySelect(CControlUI& sender, int nNew, int nOld);

private:
    IListOwnerUI& m_owner;
    const IContainerUI& m_rows;
    int m_iCurrent = -1;
};

} // namespace Tarvo
