#pragma once
// The in-place editors' arithmetic, without windows: stepping a value up or down, stepping through a list of
// choices, the spin editor's bounds and where a drop-down list opens.
#include <optional>
#include <string>

#include "framework/win32/GdiGeometry.h"
#include "propgrid/TgxApi.h"

class TGXPropertyValue;

namespace gx {

// Steps a value by delta as the up and down arrows do: integers and reals by delta, a value with choices to
// the choice delta places further (clamped to the list), a bool to its second (delta > 0) or first choice.
// False when nothing changed: text that does not read, a type that does not step, a text that is no choice.
TGX_API bool StepValue(TGXPropertyValue& value, int delta);

// The choice a list key leads to from current (-1: the value matches no choice): Up and Down one choice (Down
// from no match to the first), Home and End to the first and last. -1 when the key leads nowhere.
TGX_API int StepChoice(int current, int count, int key);

// The spin editor's step: the bound a step past the range lands on, or none when the step stays inside it
// (or the text holds no integer). The range may be given either way round.
TGX_API std::optional<int> SpinBound(const std::wstring& text, int delta, int low, int high);

// Where the drop-down list of a list editor opens, in screen coordinates.
struct DropDownRequest {
    CRect editor;        // the editor's client area on the screen
    CRect workArea;      // the work area of the monitor under the pointer
    int itemHeight = 0;
    int count = 0;       // the choices
    int rowLimit = -1;   // the visible rows, -1 for all
    int widestText = 0;  // the widest choice in the control font
    int scrollBarWidth = 0;
};
TGX_API CRect DropDownRect(const DropDownRequest& request);

}
