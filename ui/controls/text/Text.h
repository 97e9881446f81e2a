/*
 * Declares a label whose painted markup links can be hovered and clicked, holding at most
 * CTextLinks::MaxLinks of them and exposing each link's rectangle and target by index, plus the
 * hovered index.
 */
#pragma once

#include "controls/text/Label.h"
#include "controls/text/TextLinks.h"

namespace Tarvo {

// Wrapped text whose markup links ("link" with the link's index) can be clicked.
class CTextUI : public CLabelUI {
public:
    static constexpr int MaxLinks = CTextLinks::MaxLinks;

    CTextUI();
    ~CTextUI() override;

    const wchar_t* TypeName() const override;
    void* LookupInterface(const wchar_t* pstrName) override;
    UINT InputFlags() override;
    void HandleEvent(ControlEvent& event) override;
    SIZE MeasureSize(SIZE szAvailable) override;
    void PaintTextContent(HDC hDC) override;

    int LinkCount() const { return m_links.Count(); }
    RECT LinkRect(int nIndex) const { return m_links.Rect(nIndex); }
    CUIString LinkText(int nIndex) const { return m_links.Target(nIndex); }
    int HoverLink() const { return m_nHoverLink; }

private:
    bool HandleLinkEvent(ControlEvent& event);
    void SetHoverLink(int nLink);

    CTextLinks m_links;
    // -1 means no link is hovered; mouse leave and a paint that finds fewer links set it back.
    int m_nHoverLink = -1;
};

} // namespace Tarvo
