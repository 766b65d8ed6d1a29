/*
 * Holds the fixed table that ties each feel name to an editor kind and two flags, and finds a
 * name's id as its place in that table, counted from 1.
 */
#include "propgrid/core/FeelTable.h"

#include <cwchar>

namespace gx {

const std::array<FeelSpec, 19>& BuiltInFeels()
{
    // The order is what gives the ids: an entry inserted before "edit" would turn its id from 4
    // into 5 and shift those after it. The array is built once, so returned references stay valid.
    static const std::array<FeelSpec, 19> feels{{
        {L"list", EditorKind::List, false, false},
        {L"editlist", EditorKind::EditList, true, false},
        {L"customlist", EditorKind::List, false, true},
        {L"edit", EditorKind::Edit, false, false},
        {L"editspin", EditorKind::SpinEdit, true, false},
        {L"editpwd", EditorKind::Edit, false, true},
        {L"button", EditorKind::Button, false, false},
        {L"editbutton", EditorKind::EditButton, true, false},
        {L"popup", EditorKind::Button, false, true},
        {L"editpopup", EditorKind::EditButton, true, true},
        {L"fontbutton", EditorKind::FontButton, false, false},
        {L"datetime", EditorKind::DateTime, false, false},
        {L"hotkey", EditorKind::HotKey, false, false},
        {L"checkbox", EditorKind::CheckBox, false, false},
        {L"multicheckbox", EditorKind::MultiCheckBox, false, false},
        {L"radiobutton", EditorKind::RadioButtons, false, false},
        {L"slider", EditorKind::Slider, false, false},
        {L"slideredit", EditorKind::SliderEdit, true, false},
        {L"multilineedit", EditorKind::MultilineEdit, false, false},
    }};
    return feels;
}

int BuiltInFeelId(const wchar_t* name)
{
    const auto& feels = BuiltInFeels();
    // The match is exact, case included; "slider" at index 16 gives 17. A null name matches
    // nothing.
    for (size_t i = 0; i < feels.size(); ++i)
        if (name && std::wcscmp(feels[i].name, name) == 0)
            return static_cast<int>(i) + 1;
    return 0;
}

}
