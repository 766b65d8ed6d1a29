/*
 * Decides from plain values whether a key press belongs to the grid, the shown editor, the control
 * or the surrounding dialog. EditorTakesKey answers for one kind of editor; GridDialogCode and
 * RouteKeyDown take such an answer as input, the first for Tab and the second for the key at hand.
 * No state is kept, so the caller gathers the modifier and focus flags beforehand.
 */
#include "propgrid/core/GridKeys.h"

namespace gx {

bool EditorTakesKey(EditorKind kind, int key)
{
    const bool modifier = key == kKeyShift || key == kKeyControl;
    switch (kind) {
    case EditorKind::Edit:
    case EditorKind::MultilineEdit:
    case EditorKind::SpinEdit:
    case EditorKind::DateTime:
    case EditorKind::EditList:
    case EditorKind::EditButton:
    case EditorKind::SliderEdit:
        // A Shift or Ctrl press by itself must not send the focus into the editor.
        return !modifier;
    case EditorKind::List:
    case EditorKind::CheckBox:
    case EditorKind::MultiCheckBox:
    case EditorKind::RadioButtons:
    case EditorKind::Slider:
        return key == kKeyTab || key == kKeyReturn;
    case EditorKind::Button:
    case EditorKind::FontButton:
        return key == kKeyTab;
    case EditorKind::HotKey:
        return true;
    }
    return false;
}

int GridDialogCode(bool escapeDown, bool tabDown, bool shiftDown, bool editorTakesTab)
{
    // Escape and Shift+Tab are left to the dialog even when the editor takes Tab.
    if (escapeDown || (tabDown && shiftDown))
        return 0;
    if (!tabDown)
        return kDlgcWantAllKeys;
    return editorTakesTab ? kDlgcWantAllKeys : 0;
}

KeyRoute RouteKeyDown(const KeyState& s)
{
    if (s.ctrl && s.editorShown) {
        if (s.key == 'C')
            return KeyRoute::Copy;
        if (s.key == 'V')
            return KeyRoute::Paste;
        if (s.key == 'X')
            return KeyRoute::Cut;
    }
    // These keys go to the grid before the control or the editor is considered, so neither can
    // claim them here.
    switch (s.key) {
    case kKeyEscape: case kKeyPrior: case kKeyNext: case kKeyEnd: case kKeyHome:
    case kKeyLeft: case kKeyUp: case kKeyRight: case kKeyDown:
        return KeyRoute::Dispatch;
    default:
        break;
    }
    if (!s.gridHasFocus)
        return KeyRoute::Dispatch;
    if (s.controlWantsKey)
        return KeyRoute::ToControl;
    if (!s.editorShown || !s.editorTakesKey)
        return KeyRoute::Dispatch;
    if (s.key == kKeyTab)
        return s.shift && s.inDialog ? KeyRoute::TabToDialog : KeyRoute::TabIntoEditor;
    return KeyRoute::ToEditor;
}

}
