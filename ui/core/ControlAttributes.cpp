/*
 * Sets a control's fields from skin attributes. ApplyAttribute looks the name up in a static table
 * of name and setter pairs and runs the setter, which either calls the control's virtual Set
 * methods or writes a protected field and repaints. ApplyAttributeString splits a name="value"
 * list and hands each pair to the virtual ApplyAttribute, so derived controls take part. The
 * table's lambdas are written inside the member, which lets them reach protected fields and
 * StoreColor.
 */
#include "AttributeValue.h"
#include "Control.h"

#include <cwchar>

namespace Tarvo {

namespace {

using AttributeSetter = void (*)(CControlUI& control, const wchar_t* pstrValue);

// One table row: an attribute name and the function that applies its value to a control.
struct AttributeEntry {
    const wchar_t* name;
    AttributeSetter setter;
};

// Example: pos "10,20,110,70" gives offset (10,20), width 100 and height 50. A negative left or
// top makes the offset take right or bottom instead: "-1,5,30,25" gives offset (30,5), width 31
// and height 20.
void ApplyPos(CControlUI& control, const wchar_t* pstrValue)
{
    const RECT rc = ParseAttributeRect(pstrValue);
    control.SetFixedOffset(rc.left >= 0 ? rc.left : rc.right, rc.top >= 0 ? rc.top : rc.bottom);
    control.SetDeclaredWidth(rc.right - rc.left);
    control.SetDeclaredHeight(rc.bottom - rc.top);
}

// The four numbers go to SetRelativePosition unchanged, as moveX, moveY, zoomX, zoomY.
void ApplyRelativePos(CControlUI& control, const wchar_t* pstrValue)
{
    const RECT rc = ParseAttributeRect(pstrValue);
    control.SetRelativePosition(rc.left, rc.top, rc.right, rc.bottom);
}

} // namespace

void CControlUI::ApplyAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    if (pstrName == nullptr) {
        return;
    }
    // Setters read v[0] and compare strings against v, so a missing value behaves as an empty one;
    // shortcut then stores 0.
    if (pstrValue == nullptr) {
        pstrValue = L"";
    }
    // Captureless lambdas inside a member keep the member's access to the fields.
    static const AttributeEntry table[] = {
        {L"pos", ApplyPos},
        {L"relativepos", ApplyRelativePos},
        {L"padding", [](CControlUI& c, const wchar_t* v) { c.SetPadding(ParseAttributeRect(v)); }},
        {L"bkcolor",
         [](CControlUI& c, const wchar_t* v) { c.StoreColor(c.m_dwBackColor, ParseAttributeColor(v, true)); }},
        {L"bkcolor1",
         [](CControlUI& c, const wchar_t* v) { c.StoreColor(c.m_dwBackColor, ParseAttributeColor(v, true)); }},
        {L"bkcolor2",
         [](CControlUI& c, const wchar_t* v) { c.StoreColor(c.m_dwBackColor2, ParseAttributeColor(v, true)); }},
        {L"bkcolor3",
         [](CControlUI& c, const wchar_t* v) { c.StoreColor(c.m_dwBackColor3, ParseAttributeColor(v, true)); }},
        {L"bordercolor",
         [](CControlUI& c, const wchar_t* v) { c.StoreColor(c.m_dwBorderColor, ParseAttributeColor(v, false)); }},
        {L"focusbordercolor",
         [](CControlUI& c, const wchar_t* v) { c.StoreColor(c.m_dwFocusBorderColor, ParseAttributeColor(v, false)); }},
        {L"bordersize", [](CControlUI& c, const wchar_t* v) { c.ApplyBorderSize(v); }},
        {L"leftbordersize",
         [](CControlUI& c, const wchar_t* v) {
             // The per-side widths are written directly and repaint even when the value is
             // unchanged, unlike the colours.
             c.m_rcSideBorderSize.left = ParseAttributeInt(v);
             c.Repaint();
         }},
        {L"topbordersize",
         [](CControlUI& c, const wchar_t* v) {
             c.m_rcSideBorderSize.top = ParseAttributeInt(v);
             c.Repaint();
         }},
        {L"rightbordersize",
         [](CControlUI& c, const wchar_t* v) {
             c.m_rcSideBorderSize.right = ParseAttributeInt(v);
             c.Repaint();
         }},
        {L"bottombordersize",
         [](CControlUI& c, const wchar_t* v) {
             c.m_rcSideBorderSize.bottom = ParseAttributeInt(v);
             c.Repaint();
         }},
        {L"borderstyle",
         [](CControlUI& c, const wchar_t* v) {
             c.m_nBorderStyle = ParseAttributeInt(v);
             c.Repaint();
         }},
        {L"borderround",
         [](CControlUI& c, const wchar_t* v) {
             c.m_szBorderRound = ParseAttributeSize(v);
             c.Repaint();
         }},
        {L"bkimage",
         [](CControlUI& c, const wchar_t* v) {
             // Compared first, so setting the same image again causes no repaint.
             if (c.m_strBkImage != v) {
                 c.m_strBkImage = v;
                 c.Repaint();
             }
         }},
        {L"width", [](CControlUI& c, const wchar_t* v) { c.SetDeclaredWidth(ParseAttributeInt(v)); }},
        {L"height", [](CControlUI& c, const wchar_t* v) { c.SetDeclaredHeight(ParseAttributeInt(v)); }},
        {L"minwidth", [](CControlUI& c, const wchar_t* v) { c.SetMinWidth(ParseAttributeInt(v)); }},
        {L"minheight", [](CControlUI& c, const wchar_t* v) { c.SetMinHeight(ParseAttributeInt(v)); }},
        {L"maxwidth", [](CControlUI& c, const wchar_t* v) { c.SetMaxWidth(ParseAttributeInt(v)); }},
        {L"maxheight", [](CControlUI& c, const wchar_t* v) { c.SetMaxHeight(ParseAttributeInt(v)); }},
        {L"name", [](CControlUI& c, const wchar_t* v) { c.SetName(v); }},
        {L"text", [](CControlUI& c, const wchar_t* v) { c.SetText(v); }},
        {L"tooltip", [](CControlUI& c, const wchar_t* v) { c.SetToolTip(v); }},
        {L"userdata", [](CControlUI& c, const wchar_t* v) { c.SetUserData(v); }},
        {L"enabled", [](CControlUI& c, const wchar_t* v) { c.SetEnabled(ParseAttributeBool(v)); }},
        {L"mouse", [](CControlUI& c, const wchar_t* v) { c.SetMouseEnabled(ParseAttributeBool(v)); }},
        {L"keyboard", [](CControlUI& c, const wchar_t* v) { c.SetKeyboardEnabled(ParseAttributeBool(v)); }},
        {L"visible", [](CControlUI& c, const wchar_t* v) { c.SetVisible(ParseAttributeBool(v)); }},
        {L"float", [](CControlUI& c, const wchar_t* v) { c.SetFloating(ParseAttributeBool(v)); }},
        {L"shortcut", [](CControlUI& c, const wchar_t* v) { c.SetShortcut(v[0]); }},
        {L"menu", [](CControlUI& c, const wchar_t* v) { c.SetContextMenuEnabled(ParseAttributeBool(v)); }},
        {L"virtualwnd", [](CControlUI& c, const wchar_t* v) { c.SetVirtualWindowName(v); }},
    };
    // Linear search with wcscmp: exact, case-sensitive, first match wins. bkcolor and bkcolor1
    // both set m_dwBackColor. A name with no row falls through and is ignored.
    for (const AttributeEntry& entry : table) {
        if (std::wcscmp(entry.name, pstrName) == 0) {
            entry.setter(*this, pstrValue);
            return;
        }
    }
}

// Taking the field by reference lets all five colour attributes share one compare, store and
// repaint step.
void CControlUI::StoreColor(DWORD& field, DWORD dwColor)
{
    if (field != dwColor) {
        field = dwColor;
        Repaint();
    }
}

void CControlUI::ApplyBorderSize(const wchar_t* pstrValue)
{
    // Example: "2" sets m_nBorderSize to 2 and zeroes all sides; "1,0,1,0" sets left and right to
    // 1 and leaves m_nBorderSize as it was.
    if (std::wcschr(pstrValue, L',') == nullptr) {
        const int nSize = ParseAttributeInt(pstrValue);
        m_rcSideBorderSize = RECT{0, 0, 0, 0};
        m_nBorderSize = nSize;
    } else {
        m_rcSideBorderSize = ParseAttributeRect(pstrValue);
    }
    Repaint();
}

void CControlUI::SetForegroundImage(const wchar_t* pstrImage)
{
    if (m_strForeImage != pstrImage) {
        m_strForeImage = pstrImage;
        Repaint();
    }
}

namespace {

// Copies one character, a surrogate pair whole, and returns the position after it.
const wchar_t* CopyChar(const wchar_t* p, CUIString& out)
{
    // If CharNextW returned the same pointer, the callers' loops would stall; stepping one unit
    // guarantees progress.
    const wchar_t* pNext = ::CharNextW(p);
    if (pNext == p) {
        pNext = p + 1;
    }
    out.Append(p, static_cast<int>(pNext - p));
    return pNext;
}

} // namespace

// Example: name="a" text="b c" gives ApplyAttribute("name","a"), then, after the single blank,
// ApplyAttribute("text","b c").
void CControlUI::ApplyAttributeString(const wchar_t* pstrList)
{
    const wchar_t* p = pstrList != nullptr ? pstrList : L"";
    while (*p != L'\0') {
        CUIString strName;
        while (*p != L'\0' && *p != L'=') {
            p = CopyChar(p, strName);
        }
        // Anything other than =" right after the name ends parsing; pairs applied before it stay
        // applied.
        if (*p != L'=' || p[1] != L'"') {
            return;
        }
        p += 2;
        CUIString strValue;
        while (*p != L'\0' && *p != L'"') {
            p = CopyChar(p, strValue);
        }
        // A value with no closing quote is not applied. A value cannot contain a double quote,
        // since the first one ends it.
        if (*p != L'"') {
            return;
        }
        ++p;
        // ApplyAttribute is virtual, so a derived control's override sees every pair.
        ApplyAttribute(strName, strValue);
        // Parsing continues only on a single blank followed by more text. A trailing blank ends
        // the list, and a second blank becomes the first character of the next name, which then
        // matches no attribute.
        if (*p != L' ' || p[1] == L'\0') {
            return;
        }
        ++p;
    }
}

} // namespace Tarvo
