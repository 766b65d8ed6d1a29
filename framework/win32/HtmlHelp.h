#pragma once
// HTML help through the system's help viewer, loaded when first needed.
#include "framework/core/FrameworkExport.h"
#include "framework/core/CString.h"
#include "framework/win32/Win32.h"

constexpr UINT kHelpDisplayTopic = 0x0000;  // data: a topic within the file, or 0 for its start page
constexpr UINT kHelpContext = 0x000F;       // data: a context id mapped in the file
// The context id of the help for a dialog or frame resource.
constexpr DWORD_PTR kHelpIdBaseResource = 0x20000;

// Opens help file with command and data; false when the viewer is missing or refuses.
ZLFW_API bool ShowHtmlHelp(HWND owner, const CString& file, UINT command, DWORD_PTR data);
