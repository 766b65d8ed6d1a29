/*
 * Forwards a capture's status, progress and messages to the user interface, looking up the main
 * window at each call.
 */
#include "engine/capture/CaptureStatus.h"

#include <algorithm>

#include "engine/settings/TextConversion.h"
#include "framework/core/UiHooks.h"
#include "engine/appservices/AppServices.h"

namespace capture {

void ShowStatus(const std::string& text)
{
    // Passing the text as an argument keeps a percent sign in it from acting as a format.
    if (IGUI* gui = GetGUI())
        gui->SetStatusText("%s", text.c_str());
}

void ShowProgress(unsigned count)
{
    if (IGUI* gui = GetGUI()) {
        // Capped before the cast, since a larger count would turn negative as an int.
        gui->SetProgressRange(0, static_cast<int>(std::min<unsigned>(count, 0x7FFFFFFF)));
        gui->ShowProgress(true);
    }
}

void SetProgressPos(unsigned pos)
{
    if (IGUI* gui = GetGUI())
        gui->SetProgressPos(static_cast<int>(std::min<unsigned>(pos, 0x7FFFFFFF)));
}

void HideProgress()
{
    if (IGUI* gui = GetGUI())
        gui->ShowProgress(false);
}

void ShowInformation(const std::string& text)
{
    fw::ShowMessageBox(AnsiToCString(text), fw::kMbOk | fw::kMbIconInformation);
}

}
