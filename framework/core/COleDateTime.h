#pragma once
// A calendar date and time of day to the second, with a status: valid, invalid (a failed conversion) or null
// (no value). Local time of the machine for GetCurrentTime.
#ifdef _WIN32
#include <windows.h>
#endif

#include "framework/core/FrameworkExport.h"

class ZLFW_API COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    COleDateTime(int year, int month, int day, int hour, int minute, int second) {
        SetDateTime(year, month, day, hour, minute, second);
    }
    static COleDateTime GetCurrentTime();

    // Valid when every field lies in its range (the day within its month); otherwise the status is invalid.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    int GetYear() const { return m_year; }
    int GetMonth() const { return m_month; }
    int GetDay() const { return m_day; }
    int GetHour() const { return m_hour; }
    int GetMinute() const { return m_minute; }
    int GetSecond() const { return m_second; }

    friend bool operator==(const COleDateTime& a, const COleDateTime& b) {
        return a.m_status == b.m_status && a.m_year == b.m_year && a.m_month == b.m_month && a.m_day == b.m_day &&
               a.m_hour == b.m_hour && a.m_minute == b.m_minute && a.m_second == b.m_second;
    }

#ifdef _WIN32
    explicit COleDateTime(const SYSTEMTIME& time) {
        SetDateTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
    }
    // False for a date that is not valid.
    bool GetAsSystemTime(SYSTEMTIME& out) const;
#endif

private:
    DateTimeStatus m_status = valid;
    int m_year = 1899, m_month = 12, m_day = 30, m_hour = 0, m_minute = 0, m_second = 0;
};
