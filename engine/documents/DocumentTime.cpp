/*
 * Builds the two time texts of a document from a broken-down time. The names come from fixed
 * English tables and the numbers from numtext, so strftime and its locale play no part.
 */
#include "engine/documents/DocumentTime.h"

#include "framework/core/NumberText.h"

namespace {

// Indexed by tm_wday, which counts from Sunday = 0; the month table is indexed by tm_mon, January
// = 0.
const char* const kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A field outside its range (a broken time) is held to the range rather than read past the table.
int Clamp(int value, int last)
{
    return value < 0 ? 0 : (value > last ? last : value);
}

// The number with leading zeros up to the width.
std::string Padded(int value, size_t width)
{
    std::string text = numtext::FormatInt(value);
    // 7 at width 2 becomes "07". A negative number gets no zeros, and one wider than the width is
    // not cut.
    if (value >= 0 && text.size() < width)
        text.insert(0, width - text.size(), '0');
    return text;
}

}

std::string FormatMeasurementTime(const std::tm& time)
{
    // The last valid index goes to Clamp, not the table size: 6 for days, 11 for months.
    return std::string(kDayNames[Clamp(time.tm_wday, 6)]) + " " + kMonthNames[Clamp(time.tm_mon, 11)] + " "
           + Padded(time.tm_mday, 2) + " " + Padded(time.tm_hour, 2) + ":" + Padded(time.tm_min, 2) + ":"
           + Padded(time.tm_sec, 2) + " " + numtext::FormatInt(time.tm_year + 1900LL);
}

std::string FormatTimeStamp(const std::tm& time)
{
    // tm_year counts from 1900 and tm_mon from 0: 111 and 1 give "2011-02".
    return Padded(time.tm_year + 1900, 4) + "-" + Padded(time.tm_mon + 1, 2) + "-" + Padded(time.tm_mday, 2) + " "
           + Padded(time.tm_hour, 2) + "-" + Padded(time.tm_min, 2) + "-" + Padded(time.tm_sec, 2);
}

std::tm LocalTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    // Result first, then the time; localtime_r takes them the other way round. Both fill the
    // caller's own struct instead of a buffer shared between threads.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local;
}
