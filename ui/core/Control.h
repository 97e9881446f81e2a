/*
 * The windowless control base: a node that knows its parent and window manager, whose size,
 * appearance and behaviour fields are filled from skin attributes through ApplyAttribute and read
 * back by Paint and its layer methods. The attribute setters and SetForegroundImage call Repaint
 * after changing how the control looks. Drawing and attribute handling both work on the protected
 * fields declared here, so a derived control that overrides one Paint step or ApplyAttribute sees
 * the same state as the base.
 */
#pragma once

#include <windows.h>

#include "ControlEvent.h"
#include "Delegate.h"
#include "UIString.h"

namespace Tarvo {

// Only pointers to the manager are held or passed here, so a declaration is enough.
class CWindowManagerUI;

// The relativepos attribute passes its four numbers, in rectangle order left, top, right, bottom,
// to SetRelativePosition as moveX, moveY, zoomX, zoomY.
struct RelativePlacement {
    bool enabled = false;
    SIZE parentSize = {0, 0};
    int moveXPercent = 0;
    int moveYPercent = 0;
    int zoomXPercent = 0;
    int zoomYPercent = 0;
};

// Base of every windowless control. The virtual operations keep their slot order (see the
// numbers): subclasses append theirs after PaintPost.
class CControlUI {
public:
    CControlUI();
    // Virtual, so deleting a derived control through a CControlUI pointer runs the derived
    // destructor.
    virtual ~CControlUI(); // 0

    virtual CUIString Name() const;                                                                  // 1
    virtual void SetName(const wchar_t* pstrName);                                                   // 2
    virtual const wchar_t* TypeName() const;                                                         // 3
    virtual void* LookupInterface(const wchar_t* pstrName);                                          // 4
    virtual UINT InputFlags();                                                                       // 5
    virtual bool Invoke();                                                                           // 6
    virtual CWindowManagerUI* Manager() const;                                                       // 7
    virtual void AttachTo(CWindowManagerUI* pManager, CControlUI* pParent, bool bInitialize = true); // 8
    virtual CControlUI* Parent() const;                                                              // 9
    virtual CUIString Text() const;                                                                  // 10
    virtual void SetText(const wchar_t* pstrText);                                                   // 11
    virtual RECT Position() const;                                                                   // 12
    virtual void SetPosition(RECT rc);                                                               // 13
    virtual int Width() const;                                                                       // 14
    virtual int Height() const;                                                                      // 15
    virtual int Left() const;                                                                        // 16
    virtual int Top() const;                                                                         // 17
    virtual RECT Padding() const;                                                                    // 18
    virtual void SetPadding(RECT rcPadding);                                                         // 19
    virtual SIZE FixedOffset() const;                                                                // 20
    // The pos attribute calls this with its left and top, or with right or bottom where left or
    // top is negative; see ApplyPos.
    virtual void SetFixedOffset(int cx, int cy);                                                     // 21
    // The declared size comes from the width and height attributes, or from pos as right minus
    // left and bottom minus top.
    virtual int DeclaredWidth() const;                                                               // 22
    virtual void SetDeclaredWidth(int cx);                                                           // 23
    virtual int DeclaredHeight() const;                                                              // 24
    virtual void SetDeclaredHeight(int cy);                                                          // 25
    virtual int MinWidth() const;                                                                    // 26
    virtual void SetMinWidth(int cx);                                                                // 27
    virtual int MaxWidth() const;                                                                    // 28
    virtual void SetMaxWidth(int cx);                                                                // 29
    virtual int MinHeight() const;                                                                   // 30
    virtual void SetMinHeight(int cy);                                                               // 31
    virtual int MaxHeight() const;                                                                   // 32
    virtual void SetMaxHeight(int cy);                                                               // 33
    virtual void SetRelativePosition(int moveX, int moveY, int zoomX, int zoomY);                    // 34
    virtual void SetRelativeParentSize(int cx, int cy);                                              // 35
    virtual RelativePlacement RelativePosition() const;                                              // 36
    virtual bool IsRelativePosition() const;                                                         // 37
    virtual CUIString ToolTip() const;                                                               // 38
    virtual void SetToolTip(const wchar_t* pstrText);                                                // 39
    virtual void SetToolTipWidth(int nWidth);                                                        // 40
    virtual int ToolTipWidth() const;                                                                // 41
    // The shortcut attribute stores only the first character of its value, so an empty value gives
    // 0.
    virtual WCHAR Shortcut() const;                                                                  // 42
    virtual void SetShortcut(WCHAR ch);                                                              // 43
    virtual bool IsContextMenuEnabled() const;                                                       // 44
    virtual void SetContextMenuEnabled(bool bEnabled);                                               // 45
    virtual CUIString UserData() const;                                                              // 46
    virtual void SetUserData(const wchar_t* pstrText);                                               // 47
    virtual UINT_PTR Tag() const;                                                                    // 48
    virtual void SetTag(UINT_PTR tag);                                                               // 49
    virtual bool IsVisible() const;                                                                  // 50
    virtual void SetVisible(bool bVisible = true);                                                   // 51
    virtual void SetAncestorVisible(bool bVisible);                                                  // 52
    virtual bool IsEnabled() const;                                                                  // 53
    virtual void SetEnabled(bool bEnabled = true);                                                   // 54
    virtual bool IsMouseEnabled() const;                                                             // 55
    virtual void SetMouseEnabled(bool bEnabled = true);                                              // 56
    virtual bool IsKeyboardEnabled() const;                                                          // 57
    virtual void SetKeyboardEnabled(bool bEnabled = true);                                           // 58
    virtual bool IsFocused() const;                                                                  // 59
    virtual void RequestFocus();                                                                     // 60
    virtual bool IsFloating() const;                                                                 // 61
    virtual void SetFloating(bool bFloating = true);                                                 // 62
    virtual CControlUI* SearchTree(FindControlProc proc, void* pData, UINT uFlags);                  // 63
    virtual void Initialize();                                                                       // 64
    virtual void InitializeHook();                                                                   // 65
    virtual void DispatchEvent(ControlEvent& event);                                                 // 66
    virtual void HandleEvent(ControlEvent& event);                                                   // 67
    // The base matches names exactly and case-sensitively against its table; a name it does not
    // know is ignored without error, and a null value is read as empty. Overriding lets a derived
    // control accept further names.
    virtual void ApplyAttribute(const wchar_t* pstrName, const wchar_t* pstrValue);                  // 68
    virtual SIZE MeasureSize(SIZE szAvailable);                                                      // 69
    // Records the visible part in m_rcPaint, applies a rounded clip when BorderRound is non-zero,
    // then draws background colour, background image, state images, text and border in that order,
    // so the border lies over everything else.
    virtual void Paint(HDC hDC, const RECT& rcPaint);                                                // 70
    // A zero first colour draws nothing; a non-zero second colour makes a gradient, and a third
    // makes a two-part gradient.
    virtual void PaintBackgroundColor(HDC hDC);                                                      // 71
    // A background image spec that fails to paint is cleared, so later paints skip it until
    // bkimage is set again.
    virtual void PaintBackgroundImage(HDC hDC);                                                      // 72
    virtual void PaintStateImages(HDC hDC);                                                          // 73
    virtual void PaintTextContent(HDC hDC);                                                          // 74
    // The focus colour is used only while m_bFocused; rounded corners get one round outline and
    // ignore the per-side widths.
    virtual void PaintBorderLines(HDC hDC);                                                          // 75
    virtual void PaintPost(HDC hDC, const RECT& rcPaint);                                            // 76

    // Each appearance change made by the attribute setters ends with this call.
    void Repaint();
    void MarkForLayout();
    void MarkParentForLayout();
    // Starts true from the field's initializer.
    bool IsUpdateNeeded() const { return m_bUpdateNeeded; }
    // Set from the virtualwnd attribute.
    CUIString VirtualWindowName() const;
    void SetVirtualWindowName(const wchar_t* pstrName);
    // Applies name="value" pairs separated by one blank; reading stops at the first malformed pair.
    void ApplyAttributeString(const wchar_t* pstrList);

    // Appearance fields as the attributes set them.
    DWORD BackgroundColor() const { return m_dwBackColor; }
    // A non-zero second colour, and then a third, turn the background into a gradient; see
    // PaintBackgroundColor.
    DWORD BackgroundColor2() const { return m_dwBackColor2; }
    DWORD BackgroundColor3() const { return m_dwBackColor3; }
    // Returned by value; it is empty after a paint of it has failed.
    CUIString BackgroundImage() const { return m_strBkImage; }
    CUIString ForegroundImage() const { return m_strForeImage; }
    // Repaints only when the new image string differs from the stored one.
    void SetForegroundImage(const wchar_t* pstrImage);
    DWORD BorderColor() const { return m_dwBorderColor; }
    DWORD FocusBorderColor() const { return m_dwFocusBorderColor; }
    int BorderSize() const { return m_nBorderSize; }
    // Per-side line widths, not coordinates; each positive side is stroked as its own line unless
    // the border is rounded or drawn in the focus colour.
    RECT SideBorderSize() const { return m_rcSideBorderSize; }
    // Passed only to the per-side line strokes; the full outlines ignore it.
    int BorderStyle() const { return m_nBorderStyle; }
    // A non-zero value in either dimension clips painting to a rounded rectangle and rounds the
    // outline.
    SIZE BorderRound() const { return m_szBorderRound; }

    // Handler lists: each keeps its own copy of the handler.
    CEventSource& InitHandlers() { return m_initHandlers; }
    CEventSource& DestroyHandlers() { return m_destroyHandlers; }
    CEventSource& SizeHandlers() { return m_sizeHandlers; }
    CEventSource& EventHandlers() { return m_eventHandlers; }
    CEventSource& NotifyHandlers() { return m_notifyHandlers; }

    // Not copyable: the handler lists own heap copies of their delegates and cannot be copied, and
    // a copy would also share the parent and manager pointers.
    CControlUI(const CControlUI&) = delete;
    CControlUI& operator=(const CControlUI&) = delete;

protected:
    // The item rectangle clipped by every ancestor's; empty when nothing of it shows.
    RECT ClippedByAncestors(RECT rc) const;
    void ApplySizeChange();
    void SendNotification(const wchar_t* pstrType, WPARAM wParam = 0, LPARAM lParam = 0);
    // Stores a colour and repaints when it changed.
    void StoreColor(DWORD& field, DWORD dwColor);
    // A single number sets m_nBorderSize and clears the side widths; a comma-separated list sets
    // only the side widths.
    void ApplyBorderSize(const wchar_t* pstrValue);

    CEventSource m_initHandlers;
    CEventSource m_destroyHandlers;
    CEventSource m_sizeHandlers;
    CEventSource m_eventHandlers;
    CEventSource m_notifyHandlers;
    // Passed to CSkinRender::PaintImageSpec when the background image is painted.
    CWindowManagerUI* m_pManager = nullptr;
    CControlUI* m_pParent = nullptr;
    CUIString m_strVirtualWindowName;
    CUIString m_strName;
    bool m_bUpdateNeeded = true;
    bool m_bContextMenuEnabled = false;
    // The control's rectangle; Paint intersects it with the requested area, and the background,
    // image and border steps draw against it.
    RECT m_rcItem = {0, 0, 0, 0};
    RECT m_rcPadding = {0, 0, 0, 0};
    // Set by the pos attribute; a negative left or top makes it take right or bottom instead.
    SIZE m_szFixedOffset = {0, 0};
    // Set by width, height and pos; pos stores the spans right minus left and bottom minus top.
    SIZE m_szDeclared = {0, 0};
    SIZE m_szMin = {0, 0};
    // The upper limit stays 9999 in each direction until maxwidth or maxheight sets it.
    SIZE m_szMax = {9999, 9999};
    bool m_bVisible = true;
    bool m_bAncestorVisible = true;
    bool m_bEnabled = true;
    bool m_bMouseEnabled = true;
    bool m_bKeyboardEnabled = true;
    // Selects the focus border colour in PaintBorderLines when one is set.
    bool m_bFocused = false;
    bool m_bFloating = false;
    bool m_bPlacingNow = false;
    RelativePlacement m_relativePlacement;
    CUIString m_strText;
    CUIString m_strToolTip;
    WCHAR m_chShortcut = 0;
    CUIString m_strUserData;
    UINT_PTR m_uTag = 0;
    // Zero means no background fill at all; with a top byte of 0xFF the single-colour fill covers
    // only m_rcPaint, otherwise the whole m_rcItem.
    DWORD m_dwBackColor = 0;
    DWORD m_dwBackColor2 = 0;
    DWORD m_dwBackColor3 = 0;
    CUIString m_strBkImage;
    CUIString m_strForeImage;
    DWORD m_dwBorderColor = 0;
    DWORD m_dwFocusBorderColor = 0;
    // Width of the full outline; at zero only positive per-side widths are drawn.
    int m_nBorderSize = 0;
    int m_nBorderStyle = 0;
    int m_nToolTipWidth = 300;
    SIZE m_szBorderRound = {0, 0};
    // Written by Paint as the overlap of the request with m_rcItem and read by the layer methods,
    // so it is meaningful only during and after a Paint call.
    RECT m_rcPaint = {0, 0, 0, 0};
    RECT m_rcSideBorderSize = {0, 0, 0, 0};
};

} // namespace Tarvo
