#pragma once
// Bitmap files (".bmp") from a packed device-independent bitmap: the 40-byte information header (or a 12-byte
// core header), the colour table, then the rows of pixels, each padded to four bytes. The file is a 14-byte
// file header followed by the block, all little-endian.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace graphs {

using PackedDib = std::vector<uint8_t>;

constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kCoreHeaderSize = 12;
constexpr size_t kFileHeaderSize = 14;

// Bytes of the colour table behind a header (its first bytes as they stand in the block): 3 per entry for a
// core header, else 4; entries from the header's colours-used count (information header only) or from the
// bits per pixel (1: 2, 4: 16, 8: 256, any other: 0). 0 for a header too short to read.
size_t ColourTableSize(const uint8_t* header, size_t available);
// Bytes of the pixels of an uncompressed bitmap: rows padded to four bytes.
uint32_t DibImageSize(unsigned bitsPerPixel, int width, int height);

// The whole file: the file header ("BM", file size, reserved 0, offset of the bits) and the block. Empty
// when the block holds no whole header and colour table.
std::string DibFileBytes(const PackedDib& block);
// Writes the file to a temporary file beside path and puts it in place only when it is complete; false (and
// the old file as it was) on any failure.
bool SaveDibFile(const std::string& path, const PackedDib& block);

}
