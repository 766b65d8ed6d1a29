#pragma once
// The time texts of documents, in English and independent of the locale.
#include <ctime>
#include <string>

// "%a %b %d %H:%M:%S %Y", for example "Mon Feb 07 09:23:16 2011": the start of a measurement.
std::string FormatMeasurementTime(const std::tm& time);
// "%Y-%m-%d %H-%M-%S", for example "2011-02-07 09-23-16": the time stamp in document names.
std::string FormatTimeStamp(const std::tm& time);
// The current local time.
std::tm LocalTimeNow();
