#pragma once
// Two doubles side by side (a vector extension of the compiler), so that the kernels handle two samples per
// instruction where the compiler would not vectorise by itself. Value forms of max and min, for single values
// and pairs.
#include <cstring>

namespace analysis {

using DoublePair = double __attribute__((vector_size(16)));

inline DoublePair LoadPair(const double* p)
{
    DoublePair pair;
    std::memcpy(&pair, p, sizeof pair);
    return pair;
}

inline void StorePair(double* p, DoublePair pair) { std::memcpy(p, &pair, sizeof pair); }

inline double Larger(double a, double b) { return a < b ? b : a; }
inline double Smaller(double a, double b) { return b < a ? b : a; }
inline DoublePair Larger(DoublePair a, DoublePair b) { return a < b ? b : a; }
inline DoublePair Smaller(DoublePair a, DoublePair b) { return b < a ? b : a; }

}
