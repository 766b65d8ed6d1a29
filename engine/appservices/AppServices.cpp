/*
 * Holds the services the engine shares across the process: the main window's interface, the data
 * folder, version and status texts, and the message box. The interface pointer is atomic, while
 * the folder override and the message box record each have a mutex of their own. File system work
 * and the message box run with those locks released.
 */
#include "engine/appservices/AppServices.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "engine/os/CodePage.h"
#include "engine/os/DynamicLibrary.h"
#include "engine/os/Files.h"

namespace {

// The atomic covers the pointer alone, not the lifetime of the object behind it.
std::atomic<IGUI*> g_gui{nullptr};

struct MessageBoxState {
    std::mutex mutex;
    CString lastText;
    int count = 0;
};

// The state is built on first use, which C++ makes safe between threads, so it is ready even for a
// call during static initialisation.
MessageBoxState& MessageBoxes()
{
    static MessageBoxState state;
    return state;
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
    // An empty common folder also leads beside the program, even if that folder does not exist; it
    // is not created here.
    if (os::DirectoryExists(beside) || commonAppDataFolder.empty())
        return beside + separator;
    const std::string folder =
        commonAppDataFolder + "Korvalis Instruments" + separator + "Zelvane III" + separator;
    os::CreateDirectories(folder);
    return folder;
}

namespace {

std::mutex g_dataFolderMutex;
std::string g_dataFolder;  // empty: by the rule

}

void SetAppDataFolder(const std::string& folder)
{
    std::lock_guard lock(g_dataFolderMutex);
    g_dataFolder = folder;
}

std::string GetAppDataFolder()
{
    {
        // The copy is made under the lock, which ends with this block, so the folder rule below
        // can touch the disk without holding up other callers.
        std::lock_guard lock(g_dataFolderMutex);
        if (!g_dataFolder.empty())
            return g_dataFolder;
    }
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
    // The extra character is for the terminating zero; vsnprintf cuts longer text to fit and still
    // returns a positive length, so only a format error yields an empty string.
    char text[IGUI::kMaxStatusText + 1];
    const int length = std::vsnprintf(text, sizeof text, format, args);
    return length < 0 ? std::string() : std::string(text);
}

int AppMessageBox(const CString& text, unsigned type)
{
    MessageBoxState& state = MessageBoxes();
    {
        std::lock_guard lock(state.mutex);
        // The text and count change together under the lock, before the box appears, so they can
        // be read while it is still open.
        state.lastText = text;
        ++state.count;
    }
    // The box is shown outside the lock: a real message box runs a message loop of its own.
    return fw::ShowMessageBox(text, type);
}

void SetAppMessageBoxHandler(AppMessageBoxHandler handler)
{
    fw::SetMessageBoxHandler(std::move(handler));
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
