#include "controls/StandardControls.h"
#include "core/ControlRegistry.h"

#include "controls/activex/ActiveX.h"
#include "controls/activex/Flash.h"
#include "controls/activex/WebBrowser.h"
#include "controls/containers/Container.h"
#include "controls/containers/ScrollBar.h"
#include "controls/input/DateTime.h"
#include "controls/input/Edit.h"
#include "controls/input/RichEdit.h"
#include "controls/input/Slider.h"
#include "controls/layouts/ChildLayout.h"
#include "controls/layouts/HorizontalLayout.h"
#include "controls/layouts/TabLayout.h"
#include "controls/layouts/TileLayout.h"
#include "controls/layouts/VerticalLayout.h"
#include "controls/lists/Combo.h"
#include "controls/lists/ComboBox.h"
#include "controls/lists/List.h"
#include "controls/lists/ListContainerElement.h"
#include "controls/lists/ListHeader.h"
#include "controls/lists/ListHeaderItem.h"
#include "controls/lists/ListTextElement.h"
#include "controls/lists/TreeNode.h"
#include "controls/lists/TreeView.h"
#include "controls/media/GifAnim.h"
#include "controls/text/Button.h"
#include "controls/text/CheckBox.h"
#include "controls/text/Label.h"
#include "controls/text/Option.h"
#include "controls/text/Progress.h"
#include "controls/text/Text.h"
#include "core/Control.h"

namespace Tarvo {

namespace {

template <class T> CControlUI* Make()
{
    return new T;
}

struct StandardControl {
    const wchar_t* element;
    ControlFactory create;
};

// One line per control class.
constexpr StandardControl kStandardControls[] = {
    {L"Control", &Make<CControlUI>},
    {L"Container", &Make<CContainerUI>},
    {L"VerticalLayout", &Make<CVerticalLayoutUI>},
    {L"HorizontalLayout", &Make<CHorizontalLayoutUI>},
    {L"TabLayout", &Make<CTabLayoutUI>},
    {L"TileLayout", &Make<CTileLayoutUI>},
    {L"ChildLayout", &Make<CChildLayoutUI>},
    {L"ScrollBar", &Make<CScrollBarUI>},
    {L"Label", &Make<CLabelUI>},
    {L"Text", &Make<CTextUI>},
    {L"Button", &Make<CButtonUI>},
    {L"Option", &Make<COptionUI>},
    {L"CheckBox", &Make<CCheckBoxUI>},
    {L"Progress", &Make<CProgressUI>},
    {L"ActiveX", &Make<CActiveXUI>},
    {L"WebBrowser", &Make<CWebBrowserUI>},
    {L"List", &Make<CListUI>},
    {L"ListHeader", &Make<CListHeaderUI>},
    {L"ListHeaderItem", &Make<CListHeaderItemUI>},
    {L"ListTextElement", &Make<CListTextElementUI>},
    {L"ListLabelElement", &Make<CListLabelElementUI>},
    {L"ListContainerElement", &Make<CListContainerElementUI>},
    {L"TreeView", &Make<CTreeViewUI>},
    {L"TreeNode", &Make<CTreeNodeUI>},
    {L"Combo", &Make<CComboUI>},
    {L"ComboBox", &Make<CComboBoxUI>},
    {L"Edit", &Make<CEditUI>},
    {L"RichEdit", &Make<CRichEditUI>},
    {L"Slider", &Make<CSliderUI>},
    {L"GifAnim", &Make<CGifAnimUI>},
    {L"DateTime", &Make<CDateTimeUI>},
    {L"Flash", &Make<CFlashUI>},
};

} // namespace

void RegisterStandardControls()
{
    for (const StandardControl& entry : kStandardControls) {
        RegisterControlClass(entry.element, entry.create);
    }
}

} // namespace Tarvo
