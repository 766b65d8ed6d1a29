#pragma once
// A growable vector of bits: setting a bit beyond the end grows it, reading beyond the end gives 0.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "propgrid/TgxApi.h"

namespace gx {

class TGX_API BitVector {
public:
    void clear() { m_words.clear(); }
    void set(size_t n, bool value = true);
    bool test(size_t n) const;
    friend bool operator==(const BitVector& a, const BitVector& b);

private:
    std::vector<uint64_t> m_words;
};

}
