#pragma once
// Decimal arithmetic that picks round values for axes, time bases and limits: a value split into mantissa and
// decimal exponent, rounding to significant digits, snapping to short series of nice mantissas, rounding the
// ends of a range, a range widened around its rounded centre, and the integer base-2 logarithm.
//
// The decimal work is done on the shortest decimal text of a value (the one that reads back as the same
// double), so that results are the decimals a user reads and every build gives the same bits. Values that are
// not finite pass through unchanged (they are data here); zero and negative values are handled by magnitude,
// keeping the sign.

// Three series of nice mantissas, each ending with 10 and then the marker -1:
// 0: 1 2 5 10; 1: 1 1.5 2 3 5 7.5 10; 2: 1 1.25 1.5 2 2.5 3 4 5 6 8 10.
constexpr int kNiceSeriesCount = 3;
extern const double g_niceSeries[kNiceSeriesCount][12];

// v = mantissa x 10^exponent with 1 <= |mantissa| < 10 and the sign of v; 0 gives 0 and 0. A value that is
// not finite gives itself as mantissa and exponent 0. Either pointer may be null.
void SplitMantissaExponent(double v, double* mantissa, int* exponent);

// Rounds *v to the given number of significant digits, halves away from zero (-12345.6 to 3 digits is
// -12300). 0 and values that are not finite stay, and so does a value with no more digits than asked for;
// digits below 1 round to a multiple of the next power of ten (the value becomes 0 or that power). A result
// beyond the range of doubles keeps the value.
void RoundToSignificant(double* v, int digits);

// The series value (times the power of ten of v) at or above v, or with nearest the closer of the two series
// values around v (ties go to the lower one). series lists mantissas in increasing order and ends with the
// marker -1; a mantissa above its last entry goes to the next power of ten. Zero gives 0, a negative value
// the negative of its magnitude's result.
double SnapToNiceValue(double v, bool nearest, const double* series);
// SnapToNiceValue with g_niceSeries[index]; an index outside the table gives v unchanged.
double SnapToNiceSeries(int index, double v, bool nearest);
// The nearest value of the 1-2-5 series: 3.4 -> 2, 3.5 -> 2, 3.6 -> 5, 7.6 -> 10.
double RoundTo125(double v);

// Rounds both ends to as many significant digits as the half span leaves meaningful (two digits below the
// half span's leading digit). Ends that are not finite leave the range unchanged.
void RoundRangeEnds(double& min, double& max);
// A range of ten nice steps around the rounded centre: step = the series-1 value at or above a fifth of the
// half span; the centre is rounded to two digits below the half span's leading digit (relative to min's).
// A range that is or would become not finite is left unchanged; min == max gives min == max == the rounded
// centre.
void NiceRangeAroundCentre(double& min, double& max);

// floor(log2 n) for n >= 2; 0 for 0 and 1.
unsigned IntLog2(unsigned n);
