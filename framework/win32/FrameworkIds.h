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
