#pragma once
// The system headers every window of the framework needs, and the framework's own message and command ids.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include "framework/win32/StandardIds.h"

#ifndef GET_X_LPARAM
#define GET_X_LPARAM(lp) (static_cast<int>(static_cast<short>(LOWORD(lp))))
#define GET_Y_LPARAM(lp) (static_cast<int>(static_cast<short>(HIWORD(lp))))
#endif

// Private messages of the framework (above WM_USER ranges that controls use, below WM_APP).
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;  // wParam: disable commands without a handler
constexpr UINT WM_SETMESSAGESTRING = 0x0362; // wParam: string id of a prompt, or lParam: the text

// Standard command ids, shared with the menus and accelerators of every program built on the framework.
constexpr UINT ID_FILE_NEW = ZLFW_ID_FILE_NEW;
constexpr UINT ID_FILE_OPEN = ZLFW_ID_FILE_OPEN;
constexpr UINT ID_FILE_CLOSE = ZLFW_ID_FILE_CLOSE;
constexpr UINT ID_FILE_SAVE = ZLFW_ID_FILE_SAVE;
constexpr UINT ID_FILE_SAVE_AS = ZLFW_ID_FILE_SAVE_AS;
constexpr UINT ID_FILE_PAGE_SETUP = ZLFW_ID_FILE_PAGE_SETUP;
constexpr UINT ID_FILE_PRINT_SETUP = ZLFW_ID_FILE_PRINT_SETUP;
constexpr UINT ID_FILE_PRINT = ZLFW_ID_FILE_PRINT;
constexpr UINT ID_FILE_PRINT_DIRECT = ZLFW_ID_FILE_PRINT_DIRECT;
constexpr UINT ID_FILE_PRINT_PREVIEW = ZLFW_ID_FILE_PRINT_PREVIEW;
constexpr UINT ID_FILE_MRU_FILE1 = ZLFW_ID_FILE_MRU_FILE1;
constexpr UINT ID_FILE_MRU_FILE16 = ZLFW_ID_FILE_MRU_FILE16;
constexpr UINT ID_EDIT_CLEAR = ZLFW_ID_EDIT_CLEAR;
constexpr UINT ID_EDIT_COPY = ZLFW_ID_EDIT_COPY;
constexpr UINT ID_EDIT_CUT = ZLFW_ID_EDIT_CUT;
constexpr UINT ID_EDIT_PASTE = ZLFW_ID_EDIT_PASTE;
constexpr UINT ID_EDIT_UNDO = ZLFW_ID_EDIT_UNDO;
constexpr UINT ID_WINDOW_NEW = ZLFW_ID_WINDOW_NEW;
constexpr UINT ID_WINDOW_ARRANGE = ZLFW_ID_WINDOW_ARRANGE;
constexpr UINT ID_WINDOW_CASCADE = ZLFW_ID_WINDOW_CASCADE;
constexpr UINT ID_WINDOW_TILE_HORZ = ZLFW_ID_WINDOW_TILE_HORZ;
constexpr UINT ID_WINDOW_TILE_VERT = ZLFW_ID_WINDOW_TILE_VERT;
constexpr UINT ID_APP_ABOUT = ZLFW_ID_APP_ABOUT;
constexpr UINT ID_APP_EXIT = ZLFW_ID_APP_EXIT;
constexpr UINT ID_HELP_INDEX = ZLFW_ID_HELP_INDEX;
constexpr UINT ID_HELP_FINDER = ZLFW_ID_HELP_FINDER;
constexpr UINT ID_HELP_USING = ZLFW_ID_HELP_USING;
constexpr UINT ID_CONTEXT_HELP = ZLFW_ID_CONTEXT_HELP;
constexpr UINT ID_HELP = ZLFW_ID_HELP;
constexpr UINT ID_DEFAULT_HELP = ZLFW_ID_DEFAULT_HELP;
constexpr UINT ID_NEXT_PANE = ZLFW_ID_NEXT_PANE;
constexpr UINT ID_PREV_PANE = ZLFW_ID_PREV_PANE;
constexpr UINT ID_VIEW_TOOLBAR = ZLFW_ID_VIEW_TOOLBAR;
constexpr UINT ID_VIEW_STATUS_BAR = ZLFW_ID_VIEW_STATUS_BAR;
constexpr UINT AFX_IDS_IDLEMESSAGE = ZLFW_AFX_IDS_IDLEMESSAGE;  // "Ready"
constexpr UINT AFX_IDS_APP_TITLE = ZLFW_AFX_IDS_APP_TITLE;  // the application name

// Child window ids of frames.
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;

// Frame styles.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000L;
