/*
 * Keeps bits in 64-bit words that grow on demand, with words past the end counting as zero.
 */
#include "propgrid/core/BitVector.h"

namespace gx {

void BitVector::set(size_t n, bool value)
{
    const size_t word = n / 64;
    // Bit 70, for example, is bit 6 of word 1.
    const uint64_t mask = uint64_t{1} << (n % 64);
    if (word >= m_words.size()) {
        // Clearing a bit past the end needs no storage, as it already reads as 0.
        if (!value)
            return;
        m_words.resize(word + 1, 0);
    }
    m_words[word] = value ? (m_words[word] | mask) : (m_words[word] & ~mask);
}

bool BitVector::test(size_t n) const
{
    const size_t word = n / 64;
    return word < m_words.size() && (m_words[word] >> (n % 64)) & 1;
}

bool operator==(const BitVector& a, const BitVector& b)
{
    const size_t common = a.m_words.size() < b.m_words.size() ? a.m_words.size() : b.m_words.size();
    for (size_t i = 0; i < common; ++i)
        if (a.m_words[i] != b.m_words[i])
            return false;
    // Vectors of different length are equal when the longer one's extra words are all zero.
    const auto& longer = a.m_words.size() > common ? a.m_words : b.m_words;
    for (size_t i = common; i < longer.size(); ++i)
        if (longer[i] != 0)
            return false;
    return true;
}

}
