/*
 * Reads the machine's clock and checks calendar fields before storing them. GetCurrentTime hands
 * the local clock fields to the constructor, which goes through SetDateTime, so they pass the same
 * range check as fields given by a caller. The resulting status decides whether GetAsSystemTime
 * copies the fields out.
 */
#include "framework/core/COleDateTime.h"

#include <ctime>

namespace {
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}
}

COleDateTime COleDateTime::GetCurrentTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return COleDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec);
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    // The month is tested before DaysInMonth runs, because that indexes a twelve-entry table with
    // month - 1. 29 February passes for 2000 but not for 1900.
    const bool ok = year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                    day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
                    second >= 0 && second < 60;
    // A rejected call changes the status alone; the fields keep their earlier values.
    m_status = ok ? valid : invalid;
    if (ok) {
        m_year = year; m_month = month; m_day = day;
        m_hour = hour; m_minute = minute; m_second = second;
    }
    return ok ? 0 : 1;
}

#ifdef _WIN32
bool COleDateTime::GetAsSystemTime(SYSTEMTIME& out) const
{
    if (m_status != valid)
        return false;
    out = SYSTEMTIME{};
    out.wYear = static_cast<WORD>(m_year);
    out.wMonth = static_cast<WORD>(m_month);
    out.wDay = static_cast<WORD>(m_day);
    out.wHour = static_cast<WORD>(m_hour);
    out.wMinute = static_cast<WORD>(m_minute);
    out.wSecond = static_cast<WORD>(m_second);
    return true;
}
#endif
