/*
 * Wraps the system's date picker, converting between COleDateTime and the SYSTEMTIME that its
 * messages carry.
 */
#include "framework/win32/ControlsDateTime.h"

bool CDateTimeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_DATE_CLASSES};
    ::InitCommonControlsEx(&classes);
    return CreateEx(0, DATETIMEPICK_CLASSW, nullptr, style, rect, parent, id);
}

bool CDateTimeCtrl::SetTime(const COleDateTime& time)
{
    SYSTEMTIME st{};
    // An invalid or unconvertible time stops here, before any message, so the picker keeps its
    // value.
    if (time.GetStatus() != COleDateTime::valid || !time.GetAsSystemTime(st))
        return false;
    return SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st)) != 0;
}

COleDateTime CDateTimeCtrl::GetTime() const
{
    SYSTEMTIME st{};
    // A picker with no date chosen answers GDT_NONE, which is passed on as an invalid time.
    if (SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) != GDT_VALID) {
        COleDateTime none;
        none.SetStatus(COleDateTime::invalid);
        return none;
    }
    return COleDateTime(st);
}
