/*
 * Builds a control tree and window-level settings from a skin document that LoadDocument reads
 * from a resource, an inline text or a file. BuildDocument first applies the root's Image, Font
 * and Default children to the window manager. When the root is Window and the manager has a
 * window, it also applies the root's attributes through the kWindowAttributes table. BuildChildren
 * then walks the elements recursively: each element becomes a control from the registry or the
 * callback, gets its own children, joins the parent's container, and then receives class defaults
 * and its own attributes. Include elements spawn nested builders that share the callback, the
 * control depth and one expansion counter with the outer builder.
 */
#include "SkinBuilder.h"

#include "AttributeValue.h"
#include "Control.h"
#include "ControlRegistry.h"
#include "IContainerUI.h"
#include "ITreeNodeHostUI.h"
#include "ModuleProc.h"
#include "ResourceSettings.h"
#include "WindowManager.h"

#include <algorithm>
#include <cwchar>

namespace Tarvo {

namespace {

bool Is(LPCWSTR pstrA, LPCWSTR pstrB)
{
    // Exact, case-sensitive comparison; both strings must be non-null.
    return std::wcscmp(pstrA, pstrB) == 0;
}

bool IsDeclaration(LPCWSTR pstrName)
{
    // BuildChildren skips these elements wherever they appear. ApplyDeclarations, however, reads
    // only the root's direct children, so a declaration nested deeper has no effect.
    return Is(pstrName, L"Image") || Is(pstrName, L"Font") || Is(pstrName, L"Default");
}

// The window-level attributes of the root "Window" element, one line each.
struct WindowAttribute {
    const wchar_t* name;
    void (*apply)(CWindowManagerUI& manager, LPCWSTR pstrValue);
};

void ApplySize(CWindowManagerUI& manager, LPCWSTR pstrValue)
{
    const SIZE sz = ParseAttributeSize(pstrValue);
    manager.SetInitialSize(sz.cx, sz.cy);
    // A rebuilt skin keeps the size the user gave the window.
    if (manager.Root() == nullptr && manager.WindowHandle() != nullptr) {
        ::SetWindowPos(manager.WindowHandle(), nullptr, 0, 0, sz.cx, sz.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void ApplyAlpha(CWindowManagerUI& manager, LPCWSTR pstrValue)
{
    const int nValue = ParseAttributeInt(pstrValue);
    // The stored opacity uses the clamped value, but the style choice below uses the raw value. So
    // alpha 300 stores 255 and removes the layered style, and alpha -5 stores 0 and also removes
    // it.
    const BYTE nOpacity = static_cast<BYTE>(std::clamp(nValue, 0, 255));
    manager.SetOpacity(nOpacity);
    const HWND hWnd = manager.WindowHandle();
    if (hWnd == nullptr) {
        return;
    }
    LONG_PTR exStyle = ::GetWindowLongPtrW(hWnd, GWL_EXSTYLE);
    exStyle = (nValue >= 0 && nValue <= 255) ? (exStyle | WS_EX_LAYERED) : (exStyle & ~WS_EX_LAYERED);
    ::SetWindowLongPtrW(hWnd, GWL_EXSTYLE, exStyle);
    // Looked up in User32 at run time and called only when found. It is called with the clamped
    // opacity whether or not the layered style was just set.
    const auto pfn = ModuleProc<decltype(&::SetLayeredWindowAttributes)>(::GetModuleHandleW(L"User32.dll"),
                                                                        "SetLayeredWindowAttributes");
    if (pfn != nullptr) {
        pfn(hWnd, 0, nOpacity, LWA_ALPHA);
    }
}

void ApplyShadowCorner(CWindowManagerUI& manager, LPCWSTR pstrValue)
{
    const RECT rc = ParseAttributeRect(pstrValue);
    // A corner with any negative side is ignored and the previous corner is kept.
    if (rc.left >= 0 && rc.top >= 0 && rc.right >= 0 && rc.bottom >= 0) {
        manager.Shadow().SetCorner(rc);
    }
}

void ApplyShadowSharpness(CWindowManagerUI& manager, LPCWSTR pstrValue)
{
    const int nValue = ParseAttributeInt(pstrValue);
    // Negative values are dropped here, before the unsigned cast; SetSharpness rejects anything
    // above 20.
    if (nValue >= 0) {
        manager.Shadow().SetSharpness(static_cast<unsigned>(nValue));
    }
}

void ApplyShadowDarkness(CWindowManagerUI& manager, LPCWSTR pstrValue)
{
    const int nValue = ParseAttributeInt(pstrValue);
    // Negatives are dropped here; values above 255 are rejected by SetDarkness.
    if (nValue >= 0) {
        manager.Shadow().SetDarkness(static_cast<unsigned>(nValue));
    }
}

DWORD Color(LPCWSTR pstrValue)
{
    return ParseAttributeColor(pstrValue, false);
}

// Entries are looked up by exact name. shadowsize passes the parsed int straight to SetSize, whose
// range check keeps the previous size for values outside -20..20.
const WindowAttribute kWindowAttributes[] = {
    {L"size", &ApplySize},
    {L"sizebox", [](CWindowManagerUI& m, LPCWSTR v) { m.SetSizeBox(ParseAttributeRect(v)); }},
    {L"caption", [](CWindowManagerUI& m, LPCWSTR v) { m.SetCaptionRect(ParseAttributeRect(v)); }},
    {L"roundcorner",
     [](CWindowManagerUI& m, LPCWSTR v) {
         const SIZE sz = ParseAttributeSize(v);
         m.SetRoundCorner(sz.cx, sz.cy);
     }},
    {L"mininfo",
     [](CWindowManagerUI& m, LPCWSTR v) {
         const SIZE sz = ParseAttributeSize(v);
         m.SetMinTrackSize(sz.cx, sz.cy);
     }},
    {L"maxinfo",
     [](CWindowManagerUI& m, LPCWSTR v) {
         const SIZE sz = ParseAttributeSize(v);
         m.SetMaxTrackSize(sz.cx, sz.cy);
     }},
    {L"alpha", &ApplyAlpha},
    {L"bktrans", [](CWindowManagerUI& m, LPCWSTR v) { m.SetLayered(ParseAttributeBool(v)); }},
    {L"disabledfontcolor", [](CWindowManagerUI& m, LPCWSTR v) { m.SetDefaultDisabledColor(Color(v)); }},
    {L"defaultfontcolor", [](CWindowManagerUI& m, LPCWSTR v) { m.SetDefaultFontColor(Color(v)); }},
    {L"linkfontcolor", [](CWindowManagerUI& m, LPCWSTR v) { m.SetDefaultLinkFontColor(Color(v)); }},
    {L"linkhoverfontcolor", [](CWindowManagerUI& m, LPCWSTR v) { m.SetDefaultLinkHoverFontColor(Color(v)); }},
    {L"selectedcolor", [](CWindowManagerUI& m, LPCWSTR v) { m.SetDefaultSelectedColor(Color(v)); }},
    {L"shadowsize", [](CWindowManagerUI& m, LPCWSTR v) { m.Shadow().SetSize(ParseAttributeInt(v)); }},
    {L"shadowsharpness", &ApplyShadowSharpness},
    {L"shadowdarkness", &ApplyShadowDarkness},
    {L"shadowposition",
     [](CWindowManagerUI& m, LPCWSTR v) {
         const SIZE sz = ParseAttributeSize(v);
         m.Shadow().SetPosition(sz.cx, sz.cy);
     }},
    {L"shadowcolor", [](CWindowManagerUI& m, LPCWSTR v) { m.Shadow().SetColor(Color(v)); }},
    {L"shadowcorner", &ApplyShadowCorner},
    {L"shadowimage", [](CWindowManagerUI& m, LPCWSTR v) { m.Shadow().SetImage(v); }},
    {L"showshadow", [](CWindowManagerUI& m, LPCWSTR v) { m.Shadow().SetShowShadow(ParseAttributeBool(v)); }},
    {L"gdiplustext", [](CWindowManagerUI& m, LPCWSTR v) { m.SetUseGdiplusText(ParseAttributeBool(v)); }},
};

void ApplyWindowAttribute(CWindowManagerUI& manager, LPCWSTR pstrName, LPCWSTR pstrValue)
{
    // Linear scan where the first match wins; names not in the table are ignored without any
    // error.
    for (const WindowAttribute& attribute : kWindowAttributes) {
        if (Is(attribute.name, pstrName)) {
            attribute.apply(manager, pstrValue);
            return;
        }
    }
}

void DeclareFont(CWindowManagerUI& manager, const CSkinXmlNode& node)
{
    LPCWSTR pstrFace = nullptr;
    // A font without a size attribute gets 12, and a repeated attribute overrides the earlier one.
    int nSize = 12;
    bool bBold = false;
    bool bUnderline = false;
    bool bItalic = false;
    bool bDefault = false;
    for (int i = 0; i < node.AttributeCount(); ++i) {
        const LPCWSTR pstrName = node.AttributeName(i);
        const LPCWSTR pstrValue = node.AttributeValue(i);
        if (Is(pstrName, L"name")) {
            pstrFace = pstrValue;
        } else if (Is(pstrName, L"size")) {
            nSize = ParseAttributeInt(pstrValue);
        } else if (Is(pstrName, L"bold")) {
            bBold = ParseAttributeBool(pstrValue);
        } else if (Is(pstrName, L"underline")) {
            bUnderline = ParseAttributeBool(pstrValue);
        } else if (Is(pstrName, L"italic")) {
            bItalic = ParseAttributeBool(pstrValue);
        } else if (Is(pstrName, L"default")) {
            bDefault = ParseAttributeBool(pstrValue);
        }
    }
    // Without a non-empty face name the element adds nothing, even when it is marked default.
    if (pstrFace == nullptr || *pstrFace == L'\0') {
        return;
    }
    manager.AddFont(pstrFace, nSize, bBold, bUnderline, bItalic);
    // A default font is also added to the font list first.
    if (bDefault) {
        manager.SetDefaultFont(pstrFace, nSize, bBold, bUnderline, bItalic);
    }
}

void DeclareImage(CWindowManagerUI& manager, const CSkinXmlNode& node)
{
    LPCWSTR pstrName = nullptr;
    LPCWSTR pstrType = nullptr;
    // Without a mask attribute the mask is 0; the type stays null when restype is missing.
    DWORD dwMask = 0;
    for (int i = 0; i < node.AttributeCount(); ++i) {
        const LPCWSTR pstrAttribute = node.AttributeName(i);
        const LPCWSTR pstrValue = node.AttributeValue(i);
        if (Is(pstrAttribute, L"name")) {
            pstrName = pstrValue;
        } else if (Is(pstrAttribute, L"restype")) {
            pstrType = pstrValue;
        } else if (Is(pstrAttribute, L"mask")) {
            dwMask = Color(pstrValue);
        }
    }
    if (pstrName != nullptr && *pstrName != L'\0') {
        manager.AddImage(pstrName, pstrType, dwMask);
    }
}

void DeclareDefault(CWindowManagerUI& manager, const CSkinXmlNode& node)
{
    LPCWSTR pstrName = nullptr;
    // An element with a name but no value registers an empty default string for that class.
    LPCWSTR pstrValue = L"";
    for (int i = 0; i < node.AttributeCount(); ++i) {
        if (Is(node.AttributeName(i), L"name")) {
            pstrName = node.AttributeValue(i);
        } else if (Is(node.AttributeName(i), L"value")) {
            pstrValue = node.AttributeValue(i);
        }
    }
    if (pstrName != nullptr && *pstrName != L'\0') {
        manager.SetClassDefaults(pstrName, pstrValue);
    }
}

} // namespace

// A top-level builder counts includes in its own member.
CSkinBuilder::CSkinBuilder() : m_xml(true), m_pExpansions(&m_nOwnExpansions) {}

// The builder for one Include. It shares the callback, continues the control depth and points at
// the outer builder's expansion counter. Its resource type is set only by its own LoadDocument.
CSkinBuilder::CSkinBuilder(const CSkinBuilder& outer, int nDepth)
    : m_xml(true), m_pCallback(outer.m_pCallback), m_nIncludeDepth(nDepth), m_nControlDepth(outer.m_nControlDepth),
      m_pExpansions(outer.m_pExpansions)
{
}

CControlUI* CSkinBuilder::Create(LPCWSTR pstrSource, LPCWSTR pstrType, IDialogBuilderCallback* pCallback,
                                 CWindowManagerUI* pManager, CControlUI* pParent)
{
    if (!LoadDocument(pstrSource, pstrType)) {
        return nullptr;
    }
    return BuildDocument(pCallback, pManager, pParent);
}

bool CSkinBuilder::LoadDocument(LPCWSTR pstrSource, LPCWSTR pstrType)
{
    if (pstrSource == nullptr) {
        return false;
    }
    // An integer resource id needs a type; the resource is looked up in
    // CResourceSettingsUI::ResourceModule().
    if (IS_INTRESOURCE(pstrSource)) {
        if (pstrType == nullptr) {
            return false;
        }
        const HINSTANCE hModule = CResourceSettingsUI::ResourceModule();
        const HRSRC hInfo = ::FindResourceW(hModule, pstrSource, pstrType);
        const HGLOBAL hData = hInfo != nullptr ? ::LoadResource(hModule, hInfo) : nullptr;
        const void* pBytes = hData != nullptr ? ::LockResource(hData) : nullptr;
        if (pBytes == nullptr) {
            return false;
        }
        // Recorded so that Include sources in this document are read as resource ids of the same
        // type.
        m_pstrType = pstrType;
        return m_xml.LoadFromBytes(static_cast<const BYTE*>(pBytes), ::SizeofResource(hModule, hInfo));
    }
    // Text starting with '<' is parsed as the document itself; anything else is treated as a file
    // name.
    if (*pstrSource == L'<') {
        return m_xml.LoadFromString(pstrSource);
    }
    return m_xml.LoadFromFile(pstrSource);
}

CControlUI* CSkinBuilder::BuildDocument(IDialogBuilderCallback* pCallback, CWindowManagerUI* pManager,
                                        CControlUI* pParent)
{
    m_pCallback = pCallback;
    const CSkinXmlNode root = m_xml.Root();
    if (!root.IsValid()) {
        return nullptr;
    }
    // Included documents pass the same manager, so their declarations are applied too. Their
    // window attributes are also applied when their root is Window.
    if (pManager != nullptr) {
        ApplyDeclarations(*pManager);
        if (pManager->WindowHandle() != nullptr && Is(root.Name(), L"Window")) {
            ApplyWindowAttributes(*pManager);
        }
    }
    // The root element itself never becomes a control; only its children are built, into pParent.
    return BuildChildren(root, pParent, pManager);
}

void CSkinBuilder::ApplyDeclarations(CWindowManagerUI& manager) const
{
    for (CSkinXmlNode node = m_xml.Root().FirstChild(); node.IsValid(); node = node.NextSibling()) {
        const LPCWSTR pstrName = node.Name();
        if (Is(pstrName, L"Image")) {
            DeclareImage(manager, node);
        } else if (Is(pstrName, L"Font")) {
            DeclareFont(manager, node);
        } else if (Is(pstrName, L"Default")) {
            DeclareDefault(manager, node);
        }
    }
}

void CSkinBuilder::ApplyWindowAttributes(CWindowManagerUI& manager) const
{
    const CSkinXmlNode root = m_xml.Root();
    for (int i = 0; i < root.AttributeCount(); ++i) {
        ApplyWindowAttribute(manager, root.AttributeName(i), root.AttributeValue(i));
    }
}

CControlUI* CSkinBuilder::BuildChildren(const CSkinXmlNode& node, CControlUI* pParent, CWindowManagerUI* pManager)
{
    // At the limit the whole subtree is skipped and null is returned. The depth rises here and
    // falls at the end, so siblings are measured from the same level and a nested include starts
    // from it.
    if (m_nControlDepth >= MaxControlDepth) {
        return nullptr;
    }
    ++m_nControlDepth;
    IContainerUI* pContainer = nullptr;
    bool bContainerAsked = false;
    CControlUI* pFirst = nullptr;
    for (CSkinXmlNode child = node.FirstChild(); child.IsValid(); child = child.NextSibling()) {
        const LPCWSTR pstrClass = child.Name();
        if (IsDeclaration(pstrClass)) {
            continue;
        }
        // An include builds its controls straight into pParent and never counts as the first
        // control returned.
        if (Is(pstrClass, L"Include")) {
            BuildInclude(child, pParent, pManager);
            continue;
        }
        if (Is(pstrClass, L"TreeNode")) {
            bool bStop = false;
            CControlUI* pNode = BuildTreeNode(child, pParent, pManager, bStop);
            if (bStop) {
                break;
            }
            // pNode may be null here, which leaves pFirst free for a later sibling.
            if (pFirst == nullptr) {
                pFirst = pNode;
            }
            continue;
        }
        CControlUI* pControl = CreateControl(pstrClass);
        if (pControl == nullptr) {
            continue; // unknown to the table and the callback: the subtree goes with it
        }
        // Children are built into the control before it joins its parent and before its own
        // attributes are applied, so child attributes come first.
        if (child.HasChildren()) {
            BuildChildren(child, pControl, pManager);
        }
        if (pParent != nullptr) {
            // The container interface is looked up once per call, and only when the first control
            // needs adding.
            if (!bContainerAsked) {
                pContainer = static_cast<IContainerUI*>(pParent->LookupInterface(L"IContainer"));
                bContainerAsked = true;
            }
            // A parent that is not a container takes no children: this control is deleted and the
            // remaining siblings are not built.
            if (pContainer == nullptr) {
                delete pControl;
                break;
            }
            // A rejected control is deleted and the next sibling is tried.
            if (!pContainer->AddItem(pControl)) {
                delete pControl;
                continue;
            }
        }
        // Attributes are applied after AddItem, so the control is already in its container when
        // they are applied.
        ApplyControlAttributes(child, *pControl, pManager);
        if (pFirst == nullptr) {
            pFirst = pControl;
        } else if (pParent == nullptr) {
            delete pControl; // only the first goes back to the caller: nothing else could own it
        }
    }
    --m_nControlDepth;
    return pFirst;
}

void CSkinBuilder::BuildInclude(const CSkinXmlNode& node, CControlUI* pParent, CWindowManagerUI* pManager)
{
    WCHAR szSource[CSkinXmlNode::MAX_VALUE_LENGTH + 1] = {};
    WCHAR szCount[CSkinXmlNode::MAX_VALUE_LENGTH + 1] = {};
    int nCount = 1;
    if (node.AttributeValue(L"count", szCount)) {
        nCount = ParseAttributeInt(szCount);
    }
    if (!node.AttributeValue(L"source", szSource) || nCount <= 0 || m_nIncludeDepth >= MaxIncludeDepth) {
        return;
    }
    // When this document came from a resource, the source is a numeric resource id of the same
    // type, cut to 16 bits. Otherwise the text is passed on as a file name or an inline document.
    const LPCWSTR pstrSource =
        m_pstrType != nullptr ? MAKEINTRESOURCEW(static_cast<WORD>(ParseAttributeInt(szSource))) : szSource;
    // Stops at the shared limit for the whole top-level build; with the counter at 998 and count
    // 3, only two copies are built.
    for (int i = 0; i < nCount && *m_pExpansions < MaxIncludeExpansions; ++i) {
        ++*m_pExpansions;
        // A fresh builder for each copy, one include level deeper, so a document that includes
        // itself stops at MaxIncludeDepth.
        CSkinBuilder included(*this, m_nIncludeDepth + 1);
        CControlUI* pFirst = included.Create(pstrSource, m_pstrType, m_pCallback, pManager, pParent);
        if (pParent == nullptr) {
            delete pFirst; // built into no parent: nothing would own it
        }
    }
}

CControlUI* CSkinBuilder::BuildTreeNode(const CSkinXmlNode& node, CControlUI* pParent, CWindowManagerUI* pManager,
                                        bool& bStop)
{
    auto* pHost = pParent != nullptr ? static_cast<ITreeNodeHostUI*>(pParent->LookupInterface(L"ITreeNodeHost")) : nullptr;
    if (pHost == nullptr) {
        bStop = true; // a node outside a tree: the rest of its siblings go with it
        return nullptr;
    }
    // Tree nodes come from the registry only; the callback is not asked.
    CControlUI* pNode = CreateControlByElement(L"TreeNode");
    if (pNode == nullptr) {
        return nullptr;
    }
    // Either the host adopts the node before its attributes and children, without checking that
    // adoption's result, or it adopts the finished node afterwards. Unlike plain controls, a tree
    // node gets its attributes before its children.
    const bool bEarly = pHost->AdoptsNodeBeforeBuild();
    if (bEarly) {
        pHost->AdoptTreeNode(pNode);
    }
    ApplyControlAttributes(node, *pNode, pManager);
    if (node.HasChildren()) {
        BuildChildren(node, pNode, pManager);
    }
    if (bEarly) {
        return pNode;
    }
    // A refused node is deleted after its attributes and children were already built into it.
    if (!pHost->AdoptTreeNode(pNode)) {
        delete pNode;
        return nullptr;
    }
    return pNode;
}

CControlUI* CSkinBuilder::CreateControl(const wchar_t* pstrClass) const
{
    CControlUI* pControl = CreateControlByElement(pstrClass);
    // The registry wins: the callback is asked only for names the registry does not know.
    if (pControl == nullptr && m_pCallback != nullptr) {
        pControl = m_pCallback->CreateCustomControl(pstrClass);
    }
    return pControl;
}

void CSkinBuilder::ApplyControlAttributes(const CSkinXmlNode& node, CControlUI& control,
                                          CWindowManagerUI* pManager) const
{
    if (pManager != nullptr) {
        // The control is attached to the manager only while its attributes are applied, and is
        // detached afterwards.
        control.AttachTo(pManager, nullptr, false);
        // Class defaults registered by Default elements for this element name go first, so the
        // element's own attributes are applied after them.
        if (const wchar_t* pstrDefaults = pManager->ClassDefaults(node.Name())) {
            control.ApplyAttributeString(pstrDefaults);
        }
    }
    // Without a manager no class defaults are applied, only the element's own attributes.
    for (int i = 0; i < node.AttributeCount(); ++i) {
        control.ApplyAttribute(node.AttributeName(i), node.AttributeValue(i));
    }
    if (pManager != nullptr) {
        control.AttachTo(nullptr, nullptr, false);
    }
}

} // namespace Tarvo
