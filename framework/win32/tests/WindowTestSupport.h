#pragma once
// Helpers of the window tests: a bitmap whose pixels a test reads, the pixels a window shows, a frame to put
// bars and controls in, and serving the messages that are waiting.
#include <windows.h>

#include <functional>
#include <vector>

#include "framework/win32/ControlBar.h"
#include "framework/win32/FrameWnd.h"
#include "framework/win32/GdiDC.h"
#include "framework/win32/GdiObjects.h"
#include "framework/win32/WinApp.h"

namespace testing_support {

// A 32-bit top-down bitmap selected into a memory DC.
class DibSurface {
public:
    DibSurface(int width, int height) : m_width(width), m_height(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap.Attach(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        m_bits = static_cast<const DWORD*>(bits);
        dc.CreateCompatibleDC(nullptr);
        m_old = dc.SelectObject(&m_bitmap);
        dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    }
    ~DibSurface() { dc.SelectObject(m_old); }
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    COLORREF Pixel(int x, int y) const {
        ::GdiFlush();
        const DWORD bgra = m_bits[y * m_width + x];
        return RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
    }
    // How many pixels of the area pass the test.
    template <class Test> int Count(const RECT& area, Test test) const {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += test(Pixel(x, y)) ? 1 : 0;
        return count;
    }

    CDC dc;

private:
    int m_width;
    int m_height;
    CBitmap m_bitmap;
    const DWORD* m_bits = nullptr;
    HGDIOBJ m_old = nullptr;
};

// Serves the messages waiting for this thread (paints included).
inline void PumpMessages() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Runs a program's loop (pre-translation, dispatch, idle) until done or the time is up.
inline bool PumpProgramUntil(CWinApp& app, const std::function<bool()>& done, DWORD timeoutMs = 3000) {
    const ULONGLONG end = ::GetTickCount64() + timeoutMs;
    for (;;) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                continue;  // a main frame of an earlier step has gone
            if (!app.PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        app.OnIdle(0);
        app.OnIdle(1);
        if (done && done())
            return true;
        if (::GetTickCount64() >= end)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// What the client area of window shows now (it is painted first).
inline void CaptureClient(HWND window, DibSurface& into) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC screen = ::GetDC(window);
    ::BitBlt(into.dc, 0, 0, into.Width(), into.Height(), screen, 0, 0, SRCCOPY);
    ::ReleaseDC(window, screen);
}

inline bool IsReddish(COLORREF c) { return GetRValue(c) > 150 && GetGValue(c) < 90 && GetBValue(c) < 90; }
inline bool IsBluish(COLORREF c) { return GetBValue(c) > 150 && GetRValue(c) < 90 && GetGValue(c) < 90; }
inline bool IsDark(COLORREF c) { return GetRValue(c) < 90 && GetGValue(c) < 90 && GetBValue(c) < 90; }

// Gives a top-level window the client size, and lets it lay itself out.
inline void SetClientSize(HWND window, int clientWidth, int clientHeight) {
    RECT area{0, 0, clientWidth, clientHeight};
    ::AdjustWindowRectEx(&area, static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_EXSTYLE)));
    ::SetWindowPos(window, nullptr, 0, 0, area.right - area.left, area.bottom - area.top, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages();
}

// A visible top-level frame of the given client size; it deletes itself when its window is destroyed. (Taking a
// top-level window down costs Wine seconds when no window manager runs: tests share frames where they can.)
template <class Frame = CFrameWnd>
Frame* CreateTestFrame(int clientWidth, int clientHeight, const wchar_t* title = L"Framework test",
                       DWORD style = WS_OVERLAPPEDWINDOW) {
    auto* frame = new Frame;
    const wchar_t* windowClass =
        AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_APPWORKSPACE));
    if (!frame->CreateEx(0, windowClass, title, style | WS_CLIPCHILDREN | WS_VISIBLE, 20, 20, 200, 200,
                         nullptr, nullptr))
        return nullptr;
    frame->EnableDocking(CBRS_ALIGN_ANY);
    SetClientSize(*frame, clientWidth, clientHeight);
    return frame;
}

inline bool IsDialogWindow(HWND window) {
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    return lstrcmpW(name, L"#32770") == 0;
}

// The first shown top-level window of this thread that which accepts, or null.
inline HWND FindShownWindow(const std::function<bool(HWND)>& which) {
    struct Search {
        const std::function<bool(HWND)>* which;
        HWND found;
    } search{&which, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), [](HWND window, LPARAM param) -> BOOL {
        auto* search = reinterpret_cast<Search*>(param);
        if (!::IsWindowVisible(window) || !(*search->which)(window))
            return TRUE;
        search->found = window;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Runs steps one after another on the first shown top-level window of this thread that "which" accepts (a dialog
// by default), from a timer that fires inside the window's own message loop: each step is tried at every tick
// until it gives true. While a step runs (it may serve messages itself) the timer tries nothing.
class DialogSteps {
public:
    using Step = std::function<bool(HWND)>;
    using Answer = std::function<void(HWND)>;
    explicit DialogSteps(std::vector<Step> steps, std::function<bool(HWND)> which = IsDialogWindow) {
        s_steps = std::move(steps);
        s_which = std::move(which);
        s_done = 0;
        s_last = nullptr;
        s_running = false;
        m_timer = ::SetTimer(nullptr, 0, 30, &DialogSteps::OnTimer);
    }
    ~DialogSteps() { ::KillTimer(nullptr, m_timer); }
    DialogSteps(const DialogSteps&) = delete;
    DialogSteps& operator=(const DialogSteps&) = delete;

    // Answers dialogs that open one after another (a dialog whose end opens the next): each answer runs once, on
    // the next shown dialog that is not the one the answer before ran on.
    static DialogSteps OnePerDialog(std::vector<Answer> answers) {
        std::vector<Step> steps;
        for (Answer& answer : answers)
            steps.push_back([answer = std::move(answer)](HWND dialog) {
                answer(dialog);
                return true;
            });
        return DialogSteps(std::move(steps), [](HWND window) { return window != s_last && IsDialogWindow(window); });
    }
    // How many steps have given true.
    static size_t Done() { return s_done; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
        if (s_running || s_done == s_steps.size())
            return;
        HWND found = FindShownWindow(s_which);
        if (!found)
            return;
        s_running = true;
        if (s_steps[s_done](found)) {
            ++s_done;
            s_last = found;
        }
        s_running = false;
    }

    UINT_PTR m_timer = 0;
    static inline std::vector<Step> s_steps;
    static inline std::function<bool(HWND)> s_which;
    static inline size_t s_done = 0;
    static inline HWND s_last = nullptr;  // the window the last step that gave true ran on
    static inline bool s_running = false;
};

// Runs an answer once on the first shown top-level window of this thread that "which" accepts (a dialog by
// default), from inside the window's own message loop.
class DialogAnswer {
public:
    explicit DialogAnswer(std::function<void(HWND)> answer, std::function<bool(HWND)> which = IsDialogWindow)
        : m_steps({[answer = std::move(answer)](HWND window) {
                      s_answered = true;
                      answer(window);
                      return true;
                  }},
                  std::move(which)) {
        s_answered = false;
    }
    static bool Answered() { return s_answered; }

private:
    DialogSteps m_steps;
    static inline bool s_answered = false;
};

// Presses a button of a dialog as a click would.
inline void Press(HWND dialog, int button) {
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, button)));
}

// A key pressed, or a text typed, on the window with the focus, as the keyboard delivers them: posted, for the
// caller's loop to serve through its pre-translation.
inline void PostKey(UINT key, UINT message = WM_KEYDOWN) {
    ::PostMessageW(::GetFocus(), message, key, message == WM_SYSKEYDOWN ? (1 << 29) : 1);
}
inline void PostText(const wchar_t* text) {
    for (const wchar_t* c = text; *c; ++c)
        ::PostMessageW(::GetFocus(), WM_CHAR, *c, 1);
}

}
