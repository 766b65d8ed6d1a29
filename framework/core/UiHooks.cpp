/*
 * Holds the three handlers that connect portable code to the user interface, all guarded by one
 * mutex. Each call copies its handler, releases the lock and then runs the copy, or falls back to
 * the default.
 */
#include "framework/core/UiHooks.h"

#include <cstdio>
#include <mutex>

namespace fw {
namespace {

std::mutex g_hooksMutex;
MessageBoxHandler g_messageBox;
SavePathHandler g_savePath;
RecentFileHandler g_recentFile;

int DefaultMessageBox(const CString& text, unsigned type) {
    std::fprintf(stderr, "%ls\n", text.GetString());
    // The icon bits must go before comparing: kMbYesNo | kMbIconQuestion is 0x24, and masked 0x04,
    // so the answer is kIdYes.
    const unsigned buttons = type & kMbButtonsMask;
    return buttons == kMbYesNo || buttons == kMbYesNoCancel ? kIdYes : kIdOk;
}

template <typename Handler>
Handler Current(const Handler& handler) {
    // The lock ends with the copy, so a dialog that stays open does not block other threads, and a
    // handler may itself set handlers or open another box.
    std::lock_guard lock(g_hooksMutex);
    return handler;
}

}

void SetMessageBoxHandler(MessageBoxHandler handler) {
    std::lock_guard lock(g_hooksMutex);
    g_messageBox = std::move(handler);
}

int ShowMessageBox(const CString& text, unsigned type) {
    const MessageBoxHandler handler = Current(g_messageBox);
    return handler ? handler(text, type) : DefaultMessageBox(text, type);
}

void SetSavePathHandler(SavePathHandler handler) {
    std::lock_guard lock(g_hooksMutex);
    g_savePath = std::move(handler);
}

bool AskSavePath(const SaveDialogRequest& request, CString& path) {
    const SavePathHandler handler = Current(g_savePath);
    return handler && handler(request, path);
}

void SetRecentFileHandler(RecentFileHandler handler) {
    std::lock_guard lock(g_hooksMutex);
    g_recentFile = std::move(handler);
}

void AddToRecentFiles(const CString& path) {
    if (const RecentFileHandler handler = Current(g_recentFile))
        handler(path);
}

}
