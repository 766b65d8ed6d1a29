/*
 * Puts a file header in front of a packed bitmap block and saves the result. DibFileBytes checks
 * the block and uses ColourTableSize to find where the pixels begin; SaveDibFile writes what it
 * returns and treats an empty result as failure. The two size functions also serve code that lays
 * out such blocks.
 */
#include "ui/graphs/DibFile.h"

#include "engine/settings/WholeFile.h"

namespace graphs {

namespace {

// Reading single bytes works at odd addresses and in either host byte order. The top byte is
// widened first, as shifting it as an int could reach the sign bit.
uint32_t ReadU32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void AppendU32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}

size_t ColourTableSize(const uint8_t* header, size_t available)
{
    if (!header || available < 4)
        return 0;
    const uint32_t headerSize = ReadU32(header);
    const bool core = headerSize == kCoreHeaderSize;
    if (available < (core ? kCoreHeaderSize : kInfoHeaderSize))
        return 0;
    const unsigned bitsPerPixel = core ? ReadU16(header + 10) : ReadU16(header + 14);
    const uint32_t coloursUsed = core ? 0 : ReadU32(header + 32);
    size_t entries = 0;
    if (coloursUsed != 0)
        entries = coloursUsed;
    else if (bitsPerPixel == 1)
        entries = 2;
    else if (bitsPerPixel == 4)
        entries = 16;
    else if (bitsPerPixel == 8)
        entries = 256;
    return entries * (core ? 3 : 4);
}

uint32_t DibImageSize(unsigned bitsPerPixel, int width, int height)
{
    if (width <= 0 || height == 0)
        return 0;
    // Rounds the bits up to whole 32-bit units: 3 pixels of 16 bits are 48 bits, hence 8 bytes.
    const uint64_t rowBytes = (static_cast<uint64_t>(bitsPerPixel) * static_cast<uint64_t>(width) + 31) / 32 * 4;
    // A negative height marks rows stored top down. It is widened before the negation because the
    // lowest int has no positive counterpart.
    const uint64_t rows = static_cast<uint64_t>(height < 0 ? -static_cast<int64_t>(height) : height);
    const uint64_t size = rowBytes * rows;
    return size > 0xFFFFFFFFu ? 0 : static_cast<uint32_t>(size);
}

std::string DibFileBytes(const PackedDib& block)
{
    if (block.size() < 4)
        return {};
    const uint32_t headerSize = ReadU32(block.data());
    if (headerSize != kCoreHeaderSize && headerSize < kInfoHeaderSize)
        return {};
    const size_t bitsOffset = headerSize + ColourTableSize(block.data(), block.size());
    // The last test keeps the 32-bit file size from wrapping.
    if (headerSize > block.size() || bitsOffset > block.size() || block.size() > 0xFFFFFFFFu - kFileHeaderSize)
        return {};
    std::string file;
    file.reserve(kFileHeaderSize + block.size());
    file += "BM";
    AppendU32(file, static_cast<uint32_t>(block.size() + kFileHeaderSize));
    AppendU32(file, 0);  // two reserved words
    // With a 40-byte header and 16 colours the pixels start at 14 + 40 + 64 = 118.
    AppendU32(file, static_cast<uint32_t>(kFileHeaderSize + bitsOffset));
    file.append(reinterpret_cast<const char*>(block.data()), block.size());
    return file;
}

bool SaveDibFile(const std::string& path, const PackedDib& block)
{
    const std::string file = DibFileBytes(block);
    return !file.empty() && SaveWholeFile(path, file);
}

}
