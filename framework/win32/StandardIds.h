#pragma once
// The standard command ids and strings of every program built on the framework, for resource scripts and code
// alike: #defines only, so that the resource compiler reads them too. In C++ they are the constexpr ids of
// framework/win32/Win32.h (ID_FILE_NEW ...); a resource script writes them as ZLFW_ID_FILE_NEW ....

#define ZLFW_ID_FILE_NEW 0xE100
#define ZLFW_ID_FILE_OPEN 0xE101
#define ZLFW_ID_FILE_CLOSE 0xE102
#define ZLFW_ID_FILE_SAVE 0xE103
#define ZLFW_ID_FILE_SAVE_AS 0xE104
#define ZLFW_ID_FILE_PAGE_SETUP 0xE105
#define ZLFW_ID_FILE_PRINT_SETUP 0xE106
#define ZLFW_ID_FILE_PRINT 0xE107
#define ZLFW_ID_FILE_PRINT_DIRECT 0xE108
#define ZLFW_ID_FILE_PRINT_PREVIEW 0xE109
#define ZLFW_ID_FILE_MRU_FILE1 0xE110
#define ZLFW_ID_FILE_MRU_FILE16 0xE11F
#define ZLFW_ID_EDIT_CLEAR 0xE120
#define ZLFW_ID_EDIT_COPY 0xE122
#define ZLFW_ID_EDIT_CUT 0xE123
#define ZLFW_ID_EDIT_PASTE 0xE125
#define ZLFW_ID_EDIT_UNDO 0xE12B
#define ZLFW_ID_WINDOW_NEW 0xE130
#define ZLFW_ID_WINDOW_ARRANGE 0xE131
#define ZLFW_ID_WINDOW_CASCADE 0xE132
#define ZLFW_ID_WINDOW_TILE_HORZ 0xE133
#define ZLFW_ID_WINDOW_TILE_VERT 0xE134
#define ZLFW_ID_APP_ABOUT 0xE140
#define ZLFW_ID_APP_EXIT 0xE141
#define ZLFW_ID_HELP_INDEX 0xE142
#define ZLFW_ID_HELP_FINDER 0xE143
#define ZLFW_ID_HELP_USING 0xE144
#define ZLFW_ID_CONTEXT_HELP 0xE145
#define ZLFW_ID_HELP 0xE146
#define ZLFW_ID_DEFAULT_HELP 0xE147
#define ZLFW_ID_NEXT_PANE 0xE150
#define ZLFW_ID_PREV_PANE 0xE151
#define ZLFW_ID_VIEW_TOOLBAR 0xE800
#define ZLFW_ID_VIEW_STATUS_BAR 0xE801
#define ZLFW_AFX_IDS_IDLEMESSAGE 0xE001
#define ZLFW_AFX_IDS_APP_TITLE 0xE000
