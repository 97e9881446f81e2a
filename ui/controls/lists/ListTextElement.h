#pragma once

#include "controls/lists/ListLabelElement.h"
#include "controls/text/TextLinks.h"

namespace Tarvo {

// A list row with one text per header column. Its text holds the column texts separated by
// "|"; with the owner's "itemshowhtml" the texts may carry links, which send "link".
class CListTextElementUI : public CListLabelElementUI {
public:
    static constexpr int MaxLinks = CTextLinks::MaxLinks;

    const wchar_t* TypeName() const override;
    void* LookupInterface(const wchar_t* pstrName) override;
    UINT InputFlags() override;
    void HandleEvent(ControlEvent& event) override;
    void PaintTextContent(HDC hDC) override;

    CUIString ColumnText(int nColumn) const;
    void SetColumnText(int nColumn, const wchar_t* pstrText);
    int LinkCount() const { return m_links.Count(); }
    RECT LinkRect(int nIndex) const { return m_links.Rect(nIndex); }
    CUIString LinkText(int nIndex) const { return m_links.Target(nIndex); }

private:
    bool HandleLinkEvent(ControlEvent& event);

    CTextLinks m_links;
    int m_nPressedLink = -1;
};

} // namespace Tarvo
