/*
 * Keeps two pieces of process-wide state, the main window's interface and the message-box record,
 * and works out the data folder. The interface pointer is atomic and not owned. The message-box
 * handler, last text and count share one mutex, and every function here that touches them takes it
 * first.
 */
#include "ui/shell/AppServices.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "engine/os/CodePage.h"
#include "engine/os/DynamicLibrary.h"
#include "engine/os/Files.h"

namespace {

std::atomic<IGUI*> g_gui{nullptr};

struct MessageBoxState {
    std::mutex mutex;
    AppMessageBoxHandler handler;
    CString lastText;
    int count = 0;
};

MessageBoxState& MessageBoxes()
{
    // Built on first use, so a call made while other statics are still being built finds it ready.
    static MessageBoxState state;
    return state;
}

// Without a window the text goes to the error stream and the first button answers.
int DefaultMessageBox(const CString& text, unsigned type)
{
    const std::string line = os::FromWide(os::kCodePageUtf8, text.str()) + "\n";
    std::fputs(line.c_str(), stderr);
    // The icon bits go first: kMbYesNo with kMbIconQuestion is 0x24, masked to 0x04, which answers
    // kIdYes; kMbOkCancel answers kIdOk.
    const unsigned buttons = type & kMbButtonsMask;
    return buttons == kMbYesNo || buttons == kMbYesNoCancel ? kIdYes : kIdOk;
}

}

IGUI* GetGUI()
{
    return g_gui.load();
}

void SetGUI(IGUI* gui)
{
    g_gui.store(gui);
}

std::string ChooseAppDataFolder(const std::string& programFolder, const std::string& commonAppDataFolder)
{
    const char separator = os::PathSeparator();
    const std::string beside = programFolder + "AppData";
    // Without a common folder the path beside the program is returned even if no such directory
    // exists, and it is not created here.
    if (os::DirectoryExists(beside) || commonAppDataFolder.empty())
        return beside + separator;
    const std::string folder =
        commonAppDataFolder + "Korvalis Instruments" + separator + "Zelvane III" + separator;
    os::CreateDirectories(folder);
    return folder;
}

std::string GetAppDataFolder()
{
    return ChooseAppDataFolder(os::ProgramFolder(), os::CommonAppDataFolder());
}

std::string GetVersionInfoString(const std::string& moduleFile, const std::string& valueName)
{
    return os::FileVersionString(moduleFile, valueName);
}

std::string ExpandStatusText(const char* format, va_list args)
{
    if (!format)
        return {};
    char text[IGUI::kMaxStatusText + 1];
    // The result is the full length before cutting, so a long text is still positive and comes
    // back cut; only a negative one, a formatting error, gives an empty string. The call uses up
    // args, which the caller must not read again.
    const int length = std::vsnprintf(text, sizeof text, format, args);
    return length < 0 ? std::string() : std::string(text);
}

int AppMessageBox(const CString& text, unsigned type)
{
    MessageBoxState& state = MessageBoxes();
    AppMessageBoxHandler handler;
    {
        std::lock_guard lock(state.mutex);
        state.lastText = text;
        ++state.count;
        // Running a copy lets another thread replace the handler while this one is still at work.
        handler = state.handler;
    }
    // The handler runs outside the lock: a real message box runs a message loop of its own.
    return handler ? handler(text, type) : DefaultMessageBox(text, type);
}

void SetAppMessageBoxHandler(AppMessageBoxHandler handler)
{
    MessageBoxState& state = MessageBoxes();
    std::lock_guard lock(state.mutex);
    state.handler = std::move(handler);
}

CString LastAppMessageBoxText()
{
    MessageBoxState& state = MessageBoxes();
    std::lock_guard lock(state.mutex);
    return state.lastText;
}

int AppMessageBoxCount()
{
    MessageBoxState& state = MessageBoxes();
    std::lock_guard lock(state.mutex);
    return state.count;
}
