#pragma once
// What a key does in the grid and its editors, decided without windows: the keys' codes (the platform's virtual
// key numbers), which keys each kind of editor takes when the grid hands them on, the grid's dialog code, and
// what the grid does with a key before it is dispatched.
#include "framework/core/WinTypes.h"
#include "propgrid/TgxApi.h"

namespace gx {

// Virtual key codes, the same numbers on every platform.
enum Key : int {
    kKeyBack = 0x08, kKeyTab = 0x09, kKeyReturn = 0x0D, kKeyShift = 0x10, kKeyControl = 0x11, kKeyMenu = 0x12,
    kKeyEscape = 0x1B, kKeySpace = 0x20, kKeyPrior = 0x21, kKeyNext = 0x22, kKeyEnd = 0x23, kKeyHome = 0x24,
    kKeyLeft = 0x25, kKeyUp = 0x26, kKeyRight = 0x27, kKeyDown = 0x28, kKeyAdd = 0x6B, kKeySubtract = 0x6D,
    kKeyF2 = 0x71,
};
constexpr int kDlgcWantAllKeys = 0x0004;

// The kinds of in-place editor, each with its own answer to which keys it takes.
enum class EditorKind {
    Edit, MultilineEdit, SpinEdit, DateTime, List, EditList, Button, EditButton, CheckBox, MultiCheckBox,
    RadioButtons, Slider, SliderEdit, HotKey, FontButton
};

// Whether an editor of the kind takes a key the grid hands on (answer 0 to the want-focus question) or
// refuses it (-1).
TGX_API bool EditorTakesKey(EditorKind kind, int key);

// The grid window's dialog code: what it leaves to the dialog it sits in. editorTakesTab: an editor is shown
// and takes Tab.
TGX_API int GridDialogCode(bool escapeDown, bool tabDown, bool shiftDown, bool editorTakesTab);

// What the grid does with a key press before it is dispatched.
enum class KeyRoute {
    Dispatch,       // the grid window handles it itself
    Copy, Paste, Cut,  // the edit command goes to the shown editor; the key is consumed
    ToControl,      // the control asked for the key
    TabIntoEditor,  // the editor takes the focus and moves on to its next part
    TabToDialog,    // Shift+Tab inside a dialog: the dialog moves the focus
    ToEditor,       // the key goes to the editor, which takes the focus
};
struct KeyState {
    int key = 0;
    bool ctrl = false, shift = false;
    bool gridHasFocus = false;   // the grid window itself has the keyboard focus
    bool editorShown = false;
    bool editorTakesKey = false;  // the shown editor takes this key
    bool controlWantsKey = false;
    bool inDialog = false;       // the control sits in a dialog
};
TGX_API KeyRoute RouteKeyDown(const KeyState& state);

}
