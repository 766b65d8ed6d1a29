/*
 * Instantiates both series templates here, once, to satisfy the header's extern template
 * declarations.
 */
#include "engine/data/CData.h"

template class CData<double, double>;
template class CData<int64_t, double>;
