/*
 * Checks how a packed bitmap block, with header, colour table and pixels in one buffer, is
 * measured, turned into the bytes of a BMP file and saved. Block() builds well-formed input that
 * some tests then truncate or alter, and U32() reads little-endian fields back out of the result.
 * Failure shows as an empty byte string or as false.
 */
#include "ui/graphs/DibFile.h"

#include <gtest/gtest.h>

#include "testing/TempFolder.h"

namespace {

using graphs::PackedDib;

void PutU32(PackedDib& block, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        block[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t U32(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    // Goes from the highest byte down. Without the cast, a signed char of 0x80 or more would
    // spread ones over the higher bytes.
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

// A packed block with a 40-byte header, as the screen conversion makes it.
PackedDib Block(int width, int height, unsigned bitsPerPixel, uint32_t coloursUsed = 0)
{
    PackedDib header(graphs::kInfoHeaderSize, 0);
    PutU32(header, 0, 40);
    PutU32(header, 4, static_cast<uint32_t>(width));
    PutU32(header, 8, static_cast<uint32_t>(height));
    header[12] = 1;
    header[14] = static_cast<uint8_t>(bitsPerPixel);
    PutU32(header, 32, coloursUsed);
    // ColourTableSize() reads the fields written above, so it must run after them. The filler lets
    // a test recognise bytes copied from the block.
    const size_t table = graphs::ColourTableSize(header.data(), header.size());
    header.resize(header.size() + table + graphs::DibImageSize(bitsPerPixel, width, height), 0x5A);
    return header;
}

TEST(DibFile, ColourTableFollowsTheHeader)
{
    struct Case { unsigned bits; uint32_t used; size_t bytes; };
    for (const Case& c : {Case{1, 0, 8}, Case{4, 0, 64}, Case{8, 0, 1024}, Case{16, 0, 0}, Case{24, 0, 0},
                          Case{8, 3, 12}}) {
        const PackedDib block = Block(4, 4, c.bits, c.used);
        EXPECT_EQ(graphs::ColourTableSize(block.data(), block.size()), c.bytes) << c.bits;
    }
    // A 12-byte core header has colour entries of three bytes, 256 * 3 = 768, against four bytes
    // after the 40-byte header. Given only 8 bytes, the header itself is incomplete.
    uint8_t core[12] = {12, 0, 0, 0, 4, 0, 4, 0, 1, 0, 8, 0};
    EXPECT_EQ(graphs::ColourTableSize(core, sizeof core), 768u);
    EXPECT_EQ(graphs::ColourTableSize(core, 8), 0u);
}

TEST(DibFile, HeaderOfASixteenBitPicture)
{
    EXPECT_EQ(graphs::DibImageSize(16, 100, 50), 10000u);
    EXPECT_EQ(graphs::DibImageSize(24, 3, 2), 24u);  // 9 bytes a row, padded to 12
    const std::string file = graphs::DibFileBytes(Block(100, 50, 16));
    // 14 bytes of file header, 40 of info header and 100 * 2 * 50 of pixels. The pixel offset,
    // read at byte 10, is 14 + 40 = 54; a colour table moves it further on.
    ASSERT_EQ(file.size(), 10054u);
    EXPECT_EQ(file.substr(0, 2), "BM");
    EXPECT_EQ(U32(file, 2), 10054u);
    EXPECT_EQ(U32(file, 6), 0u);
    EXPECT_EQ(U32(file, 10), 54u);
    EXPECT_EQ(U32(file, 14), 40u);
    EXPECT_EQ(static_cast<uint8_t>(file.back()), 0x5A);
    EXPECT_EQ(U32(graphs::DibFileBytes(Block(2, 2, 8)), 10), 54u + 1024);
}

TEST(DibFile, DamagedBlocksWriteNothing)
{
    PackedDib truncated = Block(2, 2, 8);
    truncated.resize(100);  // the colour table does not fit
    EXPECT_TRUE(graphs::DibFileBytes(truncated).empty());
    EXPECT_TRUE(graphs::DibFileBytes(PackedDib{}).empty());
    PackedDib wrongHeader = Block(2, 2, 16);
    PutU32(wrongHeader, 0, 20);
    EXPECT_TRUE(graphs::DibFileBytes(wrongHeader).empty());
}

TEST(DibFile, SavingReplacesTheFileOnlyWhenComplete)
{
    TempFolder folder;
    const std::string path = (folder.Path() / "graph.bmp").string();
    TempFolder::WriteBytes(folder.PathOf(L"graph.bmp"), "old picture");
    // A block that gives no file bytes must fail before the old picture is touched.
    EXPECT_FALSE(graphs::SaveDibFile(path, PackedDib{}));
    EXPECT_EQ(TempFolder::ReadBytes(folder.PathOf(L"graph.bmp")), "old picture");

    const PackedDib block = Block(10, 10, 16);
    ASSERT_TRUE(graphs::SaveDibFile(path, block));
    EXPECT_EQ(TempFolder::ReadBytes(folder.PathOf(L"graph.bmp")), graphs::DibFileBytes(block));
    EXPECT_EQ(folder.FileCount(), 1u);  // no temporary file left behind
    EXPECT_FALSE(graphs::SaveDibFile((folder.Path() / "missing" / "graph.bmp").string(), block));
}

}
