#pragma once
// What frequency-shift keying reveals in a series of frequency readings: the carrier (the mean level), the
// clock (from the spacing of the rising crossings of the carrier), the separation of the two frequencies,
// and the readings folded onto two clock periods. Used by the FSK capture on its readings and by the FSK
// document on an existing series. The caller holds the source's read lock and keeps readers away from the
// result series while it is folded into.
class IData;

// carrier = the mean value. The clock comes from the most common spacing of the rising crossings (those
// with two readings on each side), rounded to whole hertz; it is left as it is when the series holds too
// few crossings to tell.
void FskEstimateCarrierAndClock(const IData& source, double& carrier, double& clock);

// The mean of the peak-to-peak swings of the clock periods that straddle the carrier (not a number when
// none does). A period that does not straddle it is left out, and the count goes on with the next period.
double FskComputeSeparation(const IData& source, double carrier, double clock);

// Appends the readings of the first 100 double clock periods to the result, each shifted into the first
// window of two periods, and sorts the result by x.
void FskFoldSeries(const IData& source, IData& result, double clock);
