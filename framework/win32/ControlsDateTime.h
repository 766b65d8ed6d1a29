#pragma once
// The date-time picker: a date (with a drop-down calendar) or, with DTS_TIMEFORMAT, a time with spin arrows.
#include "framework/core/COleDateTime.h"
#include "framework/core/FrameworkExport.h"
#include "framework/win32/Wnd.h"

class ZLFW_API CDateTimeCtrl : public CWnd {
public:
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    bool SetTime(const COleDateTime& time);
    // The time shown; an invalid one when the picker shows none.
    COleDateTime GetTime() const;
    // The picture the picker shows its fields in (d, M, y, h, H, m, s, t runs; quoted text as it stands).
    bool SetFormat(const wchar_t* picture) { return SendMessage(DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(picture)) != 0; }
    // The calendar of the picker (some systems answer only while it is dropped down).
    HWND GetMonthCalCtrl() const { return reinterpret_cast<HWND>(SendMessage(DTM_GETMONTHCAL)); }
};
