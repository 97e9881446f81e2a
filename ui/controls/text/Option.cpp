/*
 * Adds a selected state to the button and keeps options that share a group name exclusive through
 * the manager's group lists. Joining and leaving follow attachment, group changes and destruction,
 * and the manager that holds the entry is remembered so the option can leave it later. Selecting
 * an option in a group deselects each other member through SetSelected; clicks toggle ungrouped
 * options and only select grouped ones. Painting and text colour try the selected looks first and
 * fall back to the button's state logic.
 */
#include "controls/text/Option.h"

#include "core/AttributeValue.h"
#include "core/SkinRender.h"
#include "core/WindowManager.h"

#include <cwchar>

namespace Tarvo {

namespace {

using OptionSetter = void (*)(COptionUI& option, const wchar_t* pstrValue);

// One row of the option's attribute table, which is searched before the button's.
struct OptionAttribute {
    const wchar_t* name;
    OptionSetter setter;
};

} // namespace

COptionUI::COptionUI() = default;

COptionUI::~COptionUI()
{
    // Takes this option out of its group list so the list no longer holds it.
    LeaveGroup();
}

const wchar_t* COptionUI::TypeName() const
{
    return L"OptionUI";
}

void* COptionUI::LookupInterface(const wchar_t* pstrName)
{
    // Answers "Option" and passes every other name to the button's lookup.
    if (pstrName != nullptr && std::wcscmp(pstrName, L"Option") == 0) {
        return this;
    }
    return CButtonUI::LookupInterface(pstrName);
}

void COptionUI::JoinGroup()
{
    // Needs both a manager and a group name; the manager joined is recorded for LeaveGroup.
    if (m_pManager == nullptr || m_strGroupName.IsEmpty()) {
        return;
    }
    m_pManager->JoinOptionGroup(m_strGroupName, this);
    m_pGroupManager = m_pManager;
}

void COptionUI::LeaveGroup()
{
    // Leaves through the recorded manager, not the current one, since attachment may already have
    // changed it.
    if (m_pGroupManager != nullptr && !m_strGroupName.IsEmpty()) {
        m_pGroupManager->LeaveOptionGroup(m_strGroupName, this);
    }
    m_pGroupManager = nullptr;
}

void COptionUI::AttachTo(CWindowManagerUI* pManager, CControlUI* pParent, bool bInitialize)
{
    // Moving to another manager leaves the old group before the attach.
    if (m_pGroupManager != nullptr && m_pGroupManager != pManager) {
        LeaveGroup();
    }
    CButtonUI::AttachTo(pManager, pParent, bInitialize);
    // Joins only when the attach initializes.
    if (bInitialize) {
        JoinGroup();
    }
}

void COptionUI::SetGroup(const wchar_t* pstrGroupName)
{
    const wchar_t* pstrNew = pstrGroupName != nullptr ? pstrGroupName : L"";
    // The same name changes nothing and sends no notification.
    if (m_strGroupName == pstrNew) {
        return;
    }
    LeaveGroup();
    m_strGroupName = pstrNew;
    // Re-applies the current selection, so a selected option joining a group deselects the other
    // members and notifies.
    JoinGroup();
    SetSelected(m_bSelected);
}

void COptionUI::DeselectOthers()
{
    // Only reached from SetSelected after its manager check, so m_pManager is non-null here.
    const CUIPtrList* pGroup = m_pManager->OptionGroup(m_strGroupName);
    if (pGroup == nullptr) {
        return;
    }
    for (int i = 0; i < pGroup->GetSize(); ++i) {
        auto* pControl = static_cast<CControlUI*>(pGroup->GetAt(i));
        auto* pOption = static_cast<COptionUI*>(pControl->LookupInterface(L"Option"));
        // Each other member gets SetSelected(false), which in a grouped option neither notifies
        // nor deselects anything, so this does not recurse.
        if (pOption != nullptr && pOption != this) {
            pOption->SetSelected(false);
        }
    }
}

void COptionUI::SetSelected(bool bSelected)
{
    m_bSelected = bSelected;
    m_uButtonState = bSelected ? m_uButtonState | ButtonStateSelected : m_uButtonState & ~ButtonStateSelected;
    if (m_pManager != nullptr) {
        // Ungrouped options notify on every change; grouped ones only when selected, so a switch
        // in a group gives one notification, from the newly selected option.
        if (m_strGroupName.IsEmpty()) {
            SendNotification(L"selectchanged");
        } else if (bSelected) {
            DeselectOthers();
            SendNotification(L"selectchanged");
        }
    }
    Repaint();
}

bool COptionUI::Invoke()
{
    // Click and tab switch come before the selection change.
    if (!IsVisible() || !IsEnabled()) {
        return false;
    }
    SendClickAndSwitchTab();
    // Ungrouped options toggle; grouped ones always select, so clicking a selected member keeps it
    // selected and notifies again.
    SetSelected(m_strGroupName.IsEmpty() ? !m_bSelected : true);
    return true;
}

void COptionUI::SetEnabled(bool bEnabled)
{
    if (m_bEnabled != bEnabled) {
        m_bEnabled = bEnabled;
        Repaint();
    }
    if (!m_bEnabled) {
        // Disabling clears every state bit but Selected, where the button clears them all.
        m_uButtonState &= ButtonStateSelected;
    }
}

void COptionUI::HandleEvent(ControlEvent& event)
{
    // With the mouse off, mouse events go to the parent when there is one; with no parent they go
    // through the button's handling.
    if (!IsMouseEnabled() && IsMouseEvent(event.type) && m_pParent != nullptr) {
        m_pParent->HandleEvent(event);
        return;
    }
    // Double clicks notify "dbclick" and still go on to the button, which treats them as a press.
    if (event.type == EventDoubleClick && IsEnabled()) {
        SendNotification(L"dbclick");
    }
    CButtonUI::HandleEvent(event);
}

void COptionUI::ApplyAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    if (pstrName == nullptr) {
        return;
    }
    const wchar_t* v = pstrValue != nullptr ? pstrValue : L"";
    // "foreimage" here shadows the button's entry and stores into the option's own field, so
    // markup on an option never sets the button's foreground image.
    static const OptionAttribute table[] = {
        {L"group", [](COptionUI& o, const wchar_t* s) { o.SetGroup(s); }},
        {L"selected", [](COptionUI& o, const wchar_t* s) { o.SetSelected(ParseAttributeBool(s)); }},
        {L"selectedimage", [](COptionUI& o, const wchar_t* s) { StoreImage(o, o.m_strSelectedImage, s); }},
        {L"selectedhotimage", [](COptionUI& o, const wchar_t* s) { StoreImage(o, o.m_strSelectedHotImage, s); }},
        {L"selectedpushedimage", [](COptionUI& o, const wchar_t* s) { StoreImage(o, o.m_strSelectedPushedImage, s); }},
        {L"foreimage", [](COptionUI& o, const wchar_t* s) { StoreImage(o, o.m_strOptionForeImage, s); }},
        {L"selectedforeimage", [](COptionUI& o, const wchar_t* s) { StoreImage(o, o.m_strSelectedForeImage, s); }},
        {L"selectedbkcolor",
         [](COptionUI& o, const wchar_t* s) { o.m_dwSelectedBkColor = ParseAttributeColor(s, true); }},
        {L"selectedtextcolor",
         [](COptionUI& o, const wchar_t* s) { o.m_dwSelectedTextColor = ParseAttributeColor(s, true); }},
    };
    for (const OptionAttribute& entry : table) {
        if (std::wcscmp(entry.name, pstrName) == 0) {
            entry.setter(*this, v);
            return;
        }
    }
    CButtonUI::ApplyAttribute(pstrName, pstrValue);
}

SIZE COptionUI::MeasureSize(SIZE)
{
    // No auto width: font height plus 8 when no height is declared.
    return m_szDeclared.cy != 0 ? m_szDeclared : SIZE{m_szDeclared.cx, FontHeight() + 8};
}

// Draws a selected look; one the render engine cannot draw is forgotten and the button's
// looks stand in.
void COptionUI::PaintOrFallBack(HDC hDC, CUIString& strImage)
{
    // Falls back to the whole button painting, including the button's foreground image.
    if (!DrawStateImage(hDC, strImage)) {
        CButtonUI::PaintStateImages(hDC);
    }
}

bool COptionUI::PaintSelectedBody(HDC hDC)
{
    const bool bPushed = (m_uButtonState & ButtonStatePushed) != 0;
    const bool bHot = (m_uButtonState & ButtonStateHot) != 0;
    // Selected looks in priority order: pushed image, hot image, colour fill when there is no
    // plain selected image, then the plain selected image; unselected options use the button's
    // looks.
    if (m_bSelected && bPushed && !m_strSelectedPushedImage.IsEmpty()) {
        PaintOrFallBack(hDC, m_strSelectedPushedImage);
    } else if (m_bSelected && bHot && !m_strSelectedHotImage.IsEmpty()) {
        PaintOrFallBack(hDC, m_strSelectedHotImage);
    } else if (m_bSelected && m_strSelectedImage.IsEmpty() && m_dwSelectedBkColor != 0) {
        // The fill ends painting, so no foreground image follows.
        CSkinRender::FillColor(hDC, m_rcPaint, m_dwSelectedBkColor);
        return false;
    } else if (m_bSelected && !m_strSelectedImage.IsEmpty()) {
        PaintOrFallBack(hDC, m_strSelectedImage);
    } else {
        CButtonUI::PaintStateImages(hDC);
    }
    return true;
}

void COptionUI::PaintStateImages(HDC hDC)
{
    RefreshStateBits();
    if (!PaintSelectedBody(hDC)) {
        return;
    }
    // A drawn selected foreground replaces the option's foreground image.
    if (m_bSelected && DrawStateImage(hDC, m_strSelectedForeImage)) {
        return;
    }
    DrawStateImage(hDC, m_strOptionForeImage);
}

void COptionUI::PaintTextContent(HDC hDC)
{
    // Unselected options use the button's state colours.
    if (!m_bSelected) {
        CButtonUI::PaintTextContent(hDC);
        return;
    }
    RefreshStateBits();
    FillDefaultColors();
    // Selected text ignores hot and pushed colours; an unset selected colour falls back to the
    // normal text colour, and a disabled option still uses the disabled colour.
    const DWORD dwSelected = m_dwSelectedTextColor != 0 ? m_dwSelectedTextColor : m_dwTextColor;
    PaintTextInColor(hDC, IsEnabled() ? dwSelected : m_dwDisabledTextColor);
}

} // namespace Tarvo
