#pragma once
// Shows a recent-file list in a menu. The menu holds either the entries, with the command ids firstId,
// firstId + 1, ..., or, while the list is empty, one greyed placeholder item with firstId. The items are found by
// those ids, so the same menu can be brought up to date again and again (each time its popup opens).
#include <windows.h>

#include "framework/core/FrameworkExport.h"
#include "framework/win32/ProfileRecentFileList.h"

// False when the menu holds none of the list's ids (nothing is changed then).
ZLFW_API bool UpdateRecentFileMenu(HMENU menu, const CRecentFileList& list, UINT firstId,
                          const wchar_t* placeholderText = L"Recent File");
