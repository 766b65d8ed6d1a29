/*
 * Gets calls from worker threads run on the user-interface thread, whether that thread is in a
 * message loop or blocked in a wait. A queued call is announced twice: a message posted to a
 * hidden window reaches the loops, and an event ends the wait in WaitServingUi. Both paths end in
 * ServeUiCalls. Install and remove must run on the same thread, which owns the window.
 */
#include "framework/win32/UiThreadPump.h"

#include "framework/core/UiThread.h"
#include "framework/core/WinTypes.h"

namespace fw {
namespace {

static_assert(kWmUser == WM_USER && kWmApp == WM_APP);
constexpr UINT kServeCallsMessage = kWmAppFramework + 1;

HWND g_wakeWindow = nullptr;
HANDLE g_wakeEvent = nullptr;  // auto-reset: set with every queued call, for the waits

LRESULT CALLBACK WakeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kServeCallsMessage) {
        ServeUiCalls();
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateWakeWindow()
{
    static const wchar_t kClassName[] = L"ZlUiHandOver";
    WNDCLASSW wc{};
    wc.lpfnWndProc = WakeWindowProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    ::RegisterClassW(&wc);
    return ::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

// Lets the system deliver the messages that other threads are sending to this thread's windows.
void ServeSentMessages()
{
    // The peek itself delivers them; the filter leaves input and posted messages in the queue.
    MSG msg;
    ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

}

void InstallUiThreadPump()
{
    if (!g_wakeEvent)
        g_wakeEvent = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!g_wakeWindow)
        g_wakeWindow = CreateWakeWindow();
    SetUiThread();
    SetUiWakeUp([] {
        ::SetEvent(g_wakeEvent);
        ::PostMessageW(g_wakeWindow, kServeCallsMessage, 0, 0);
    });
    SetUiWait(ServeUiForWorkers);
}

void RemoveUiThreadPump()
{
    // The wake-up posts to the window, so it is withdrawn before the window is destroyed.
    SetUiWakeUp({});
    SetUiWait({});
    ClearUiThread();
    if (g_wakeWindow)
        ::DestroyWindow(g_wakeWindow);
    g_wakeWindow = nullptr;
}

bool WaitServingUi(HANDLE handle, DWORD ms)
{
    const ULONGLONG start = ::GetTickCount64();
    HANDLE handles[2] = {g_wakeEvent, handle};
    const DWORD count = handle ? 2 : 1;
    for (;;) {
        // With ms 500 and a wake-up after 120, the next wait gets 380.
        const ULONGLONG elapsed = ::GetTickCount64() - start;
        const DWORD remaining = ms == INFINITE ? INFINITE : (elapsed >= ms ? 0 : static_cast<DWORD>(ms - elapsed));
        const DWORD woken = ::MsgWaitForMultipleObjectsEx(count, handles, remaining, QS_SENDMESSAGE, 0);
        ServeSentMessages();
        const bool served = ServeUiCalls();
        // The wait has already consumed an auto-reset handle at index 1, so its result is tested
        // first; the zero wait catches a handle signalled together with the wake event or during
        // serving.
        if (handle && (woken == WAIT_OBJECT_0 + 1 || ::WaitForSingleObject(handle, 0) == WAIT_OBJECT_0))
            return true;
        if (woken == WAIT_TIMEOUT || woken == WAIT_FAILED)
            return false;
        const bool sentMessage = woken == WAIT_OBJECT_0 + count;
        // A wake-up with nothing served can be a leftover event whose call the window procedure
        // already ran, so the wait goes on.
        if (!handle && (served || sentMessage))
            return false;
    }
}

void ServeUiForWorkers(unsigned ms)
{
    WaitServingUi(nullptr, ms);
}

}
