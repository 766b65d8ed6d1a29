#pragma once
// Resource ids of zlframework.dll, shared by its Framework.rc and its code: #defines only, so that the resource
// compiler reads them too. The framework's ids lie from 0x7F00 to 0x7FFF; a program keeps its own clear of them.

// Strings, 0x7F00 to 0x7F3F.
#define IDS_FW_READY 0x7F00
#define IDS_FW_PRINT_JOB 0x7F01
#define IDS_FW_PRINT_PREVIEW 0x7F02
#define IDS_FW_NO_PRINTER 0x7F03
#define IDS_FW_PRINTER_NOT_OPENED 0x7F04
#define IDS_FW_NOT_PRINTED 0x7F05
#define IDS_FW_NO_DOCUMENT_TYPE 0x7F06
#define IDS_FW_ALL_FILES_FILTER 0x7F07
#define IDS_FW_UNEXPECTED_ERROR 0x7F08
#define IDS_FW_PREVIEW_PRINT 0x7F09
#define IDS_FW_PREVIEW_CLOSE 0x7F0A
#define IDS_FW_PREVIEW_NEXT_PAGE 0x7F0B
#define IDS_FW_PREVIEW_PREVIOUS_PAGE 0x7F0C
#define IDS_FW_PREVIEW_TWO_PAGES 0x7F0D
#define IDS_FW_PREVIEW_ONE_PAGE 0x7F0E
#define IDS_FW_PREVIEW_ZOOM_IN 0x7F0F
#define IDS_FW_PREVIEW_ZOOM_OUT 0x7F10
#define IDS_FW_PREVIEW_PAGE 0x7F11
#define IDS_FW_PREVIEW_PAGES 0x7F12

// Controls of the print preview, 0x7F40 to 0x7F4F: its buttons, the text saying which pages are shown, and the
// window the pages are drawn in.
#define IDC_FW_PREVIEW_PRINT 0x7F40
#define IDC_FW_PREVIEW_NEXT_PAGE 0x7F41
#define IDC_FW_PREVIEW_PREVIOUS_PAGE 0x7F42
#define IDC_FW_PREVIEW_PAGES_SHOWN 0x7F43
#define IDC_FW_PREVIEW_ZOOM_IN 0x7F44
#define IDC_FW_PREVIEW_ZOOM_OUT 0x7F45
#define IDC_FW_PREVIEW_CLOSE 0x7F46
#define IDC_FW_PREVIEW_PAGE_TEXT 0x7F47
#define IDC_FW_PREVIEW_PAGES 0x7F48
