/*
 * Keeps five skin image specs filled by attribute name, picks one from the enabled, pushed, hot
 * and focused flags, and hands it to the skin renderer. Apply fills the fields while attributes
 * are read, and Paint goes through For, so its fallback rules decide what is drawn.
 */
#include "controls/text/StateImages.h"

#include "core/SkinRender.h"

#include <cwchar>

namespace Tarvo {

bool StateImages::Apply(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    // Maps each attribute name to the member it sets; a null value stores an empty spec.
    const struct {
        const wchar_t* name;
        CUIString* field;
    } fields[] = {
        {L"normalimage", &normal}, {L"hotimage", &hot},           {L"pushedimage", &pushed},
        {L"focusedimage", &focused}, {L"disabledimage", &disabled},
    };
    for (const auto& field : fields) {
        if (pstrName != nullptr && std::wcscmp(field.name, pstrName) == 0) {
            *field.field = pstrValue != nullptr ? pstrValue : L"";
            return true;
        }
    }
    return false;
}

const CUIString& StateImages::For(bool bEnabled, bool bPushed, bool bHot, bool bFocused) const
{
    // A disabled control without a disabled image ends at normal, because every later test needs
    // bEnabled.
    if (!bEnabled && !disabled.IsEmpty()) {
        return disabled;
    }
    if (bEnabled && bPushed && !pushed.IsEmpty()) {
        return pushed;
    }
    if (bEnabled && bHot && !hot.IsEmpty()) {
        return hot;
    }
    if (bEnabled && bFocused && !focused.IsEmpty()) {
        return focused;
    }
    return normal;
}

void StateImages::Paint(HDC hDC, CWindowManagerUI* pManager, const RECT& rcItem, const RECT& rcPaint, bool bEnabled,
                        bool bPushed, bool bHot, bool bFocused) const
{
    const CUIString& image = For(bEnabled, bPushed, bHot, bFocused);
    // An empty chosen spec, including an empty normal one, or a missing manager paints nothing.
    if (!image.IsEmpty() && pManager != nullptr) {
        CSkinRender::PaintImageSpec(hDC, pManager, rcItem, rcPaint, image);
    }
}

} // namespace Tarvo
