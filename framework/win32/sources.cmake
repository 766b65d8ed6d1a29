# The windows half of the framework: its sources (relative to framework/) and the system libraries they need.
set(ZL_FRAMEWORK_WIN32_SOURCES
  win32/CmdUI.cpp
  win32/Dialog.cpp
  win32/ControlBar.cpp
  win32/DocManager.cpp
  win32/DocTemplate.cpp
  win32/FrameWnd.cpp
  win32/HtmlHelp.cpp
  win32/MDIFrameWnd.cpp
  win32/Menu.cpp
  win32/UiThreadPump.cpp
  win32/View.cpp
  win32/WinApp.cpp
  win32/Wnd.cpp
)
set(ZL_FRAMEWORK_WIN32_LIBS gdi32 user32 advapi32 comctl32 comdlg32 shell32)
