#pragma once
// A hot-key value keeps its keys as one double word, the virtual key in the low word and the modifier flags in
// the high word; the platform's hot-key field takes and gives them as one word, the key in the low byte and the
// flags in the high byte. These convert between the two.
#include <cstdint>

namespace gx {

constexpr uint16_t HotKeyFieldWord(uint32_t hotKey)
{
    return static_cast<uint16_t>((hotKey & 0xFFu) | ((hotKey >> 16) & 0xFFu) << 8);
}

constexpr uint32_t HotKeyFromFieldWord(uint16_t word)
{
    return static_cast<uint32_t>(word >> 8) << 16 | (word & 0xFFu);
}

}
