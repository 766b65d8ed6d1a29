/*
 * Checks how a packed reply of the counter becomes samples in a series. DecodePackedBlock gets the
 * bytes, the count that arrived, a first stamp that it updates, the target series and an optional
 * capture that may change each value before it is stored. The tables and tests cover damaged
 * headers, cut records, non-finite values and stamps at the limits. The last tests go through
 * CInstrument::DecodeBlock, which keeps the first stamp in a static member and bounds the length
 * by the reply buffer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/data/CData_DoubleTS.h"
#include "engine/instruments/PackedBlock.h"
#include "engine/instruments/ZK940.h"
#include "engine/instruments/tests/InstrumentTestSupport.h"
#include "engine/instruments/tests/ScriptedLink.h"

namespace {

// A record takes 16 bytes, so these two make 32 bytes of data, the number that the hand-written
// headers below refer to.
const std::vector<PackedSample> kTwo = {{10.0e6, 5000}, {10.5e6, 15000}};
const std::vector<PackedSample> kThree = {{1.0, 100}, {2.0, 200}, {3.0, 300}};

struct BlockCase {
    const char* name;
    std::string bytes;
    // A value below the size of bytes stands for a reply that was cut on its way.
    int reportedLength;  // -1: the whole of bytes
    int samples;
};

class DecodeBlockTable : public testing::TestWithParam<BlockCase> {};

TEST_P(DecodeBlockTable, DecodesOnlyWholeRecordsThatArrived)
{
    const BlockCase& block = GetParam();
    const unsigned length = block.reportedLength < 0 ? static_cast<unsigned>(block.bytes.size())
                                                     : static_cast<unsigned>(block.reportedLength);
    // A larger length would let the decoder read past the string, and the test itself would then
    // be at fault.
    ASSERT_LE(length, block.bytes.size()) << "the table never reports bytes it does not hold";
    CData_DoubleTS series;
    int64_t first = 0;
    EXPECT_EQ(DecodePackedBlock(block.bytes.data(), length, first, &series, nullptr), block.samples);
    EXPECT_EQ(series.GetCount(), static_cast<unsigned>(block.samples));
}

const std::string kTwoRecords = PackedRecords(kTwo);

// "#3032" is a header of 5 bytes: the hash, the digit count 3 and the length 032. With 5 + 31
// bytes the second record lacks its last byte and only one counts. "#3999" claims 999 bytes but 32
// arrived, so two records count, while "#216" claims 16 and hides the second record. "#3048" is
// followed by 32 + 7 bytes, and the 7 odd bytes are dropped. "#0" gives no length, so the data
// runs to the end and the line feed is left over.
INSTANTIATE_TEST_SUITE_P(
    Blocks, DecodeBlockTable,
    testing::Values(
        BlockCase{"TwoRecordsAndLineFeed", "#3032" + kTwoRecords + "\n", 5 + 32 + 1, 2},
        BlockCase{"OneByteShortOfTheSecondRecord", "#3032" + kTwoRecords, 5 + 31, 1},
        BlockCase{"HeaderAndOneRecordExactly", PackedBlockOf({kTwo[0]}), -1, 1},
        BlockCase{"HeaderOnly", "#10", -1, 0},
        BlockCase{"NothingReported", PackedBlockOf(kTwo), 0, 0},
        BlockCase{"OneByte", "#", -1, 0},
        BlockCase{"NoHash", "X3032" + kTwoRecords, -1, 0},
        BlockCase{"DigitIsNoDigit", "#A032" + kTwoRecords, -1, 0},
        BlockCase{"DigitBelowZero", std::string("#") + char('0' - 5) + kTwoRecords, -1, 0},
        BlockCase{"LengthDigitsAreNoDigits", "#3-32" + kTwoRecords, -1, 0},
        BlockCase{"MoreLengthDigitsThanBytes", "#9123", -1, 0},
        BlockCase{"HeaderClaimsMoreThanArrived", "#3999" + kTwoRecords, -1, 2},
        BlockCase{"HeaderClaimsNineDigitsOfData", "#9999999999" + kTwoRecords, -1, 2},
        BlockCase{"HeaderClaimsLessThanArrived", "#216" + kTwoRecords, -1, 1},
        BlockCase{"HeaderClaimsNoData", "#10" + kTwoRecords, -1, 0},
        BlockCase{"IndefiniteLength", "#0" + PackedRecords(kThree) + "\n", -1, 3},
        BlockCase{"TrailingPartialRecord", "#3048" + kTwoRecords + "1234567", -1, 2}),
    [](const testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

TEST(DecodeBlock, NullDataOrTargetGivesNothing)
{
    CData_DoubleTS series;
    int64_t first = 0;
    // The length of 100 is deliberate: the null pointer has to be noticed before the count is
    // believed.
    EXPECT_EQ(DecodePackedBlock(nullptr, 100, first, &series, nullptr), 0);
    const std::string block = PackedBlockOf(kTwo);
    EXPECT_EQ(DecodePackedBlock(block.data(), static_cast<unsigned>(block.size()), first, nullptr, nullptr), 0);
}

TEST(DecodeBlock, SeriesStartsAtElapsedZeroInTicks)
{
    CData_DoubleTS series;
    // One tick is 1e-12 s here, so the difference of 10000 ticks between the first two stamps
    // becomes 1e-8 s.
    series.SetTimeScale(CZK940::kTimeResolution);
    // Starts at a value that no stamp in the block has, so the check below shows that the decoder
    // replaced it.
    int64_t first = -1;
    const std::string block = PackedBlockOf({{10.0e6, 1000000}, {-2.5, 1010000}, {7.0, 999000}});
    ASSERT_EQ(DecodePackedBlock(block.data(), static_cast<unsigned>(block.size()), first, &series, nullptr), 3);
    EXPECT_EQ(first, 1000000);
    EXPECT_DOUBLE_EQ(series.GetX(0), 0.0);
    EXPECT_DOUBLE_EQ(series.GetY(0), 10.0e6);
    EXPECT_DOUBLE_EQ(series.GetX(1), 10000 * 1e-12);
    EXPECT_DOUBLE_EQ(series.GetY(1), -2.5);
    // The third stamp lies 1000 ticks before the first. Elapsed times are signed and samples keep
    // the order of arrival, so the time is negative and nothing is sorted.
    EXPECT_DOUBLE_EQ(series.GetX(2), -1000 * 1e-12);
}

TEST(DecodeBlock, NonFiniteValuesAreDroppedAndTheFirstValidOneSetsTheFirstStamp)
{
    CData_DoubleTS series;
    int64_t first = 0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The record at 100 is dropped and must not become the origin. The origin is 300, and the
    // value 6.0 at 700 therefore lands at 700 - 300 = 400.
    const std::string block = PackedBlockOf({{nan, 100}, {5.0, 300}, {-inf, 400}, {6.0, 700}});
    EXPECT_EQ(DecodePackedBlock(block.data(), static_cast<unsigned>(block.size()), first, &series, nullptr), 2);
    EXPECT_EQ(first, 300);
    EXPECT_DOUBLE_EQ(series.GetX(1), 400.0);  // no time scale set: one second per tick
}

TEST(DecodeBlock, AFurtherBlockContinuesTheTimeAxis)
{
    CData_DoubleTS series;
    int64_t first = 0;
    const std::string firstBlock = PackedBlockOf({{1.0, 5000}});
    const std::string secondBlock = PackedBlockOf({{2.0, 9000}});
    DecodePackedBlock(firstBlock.data(), static_cast<unsigned>(firstBlock.size()), first, &series, nullptr);
    // The series already holds a sample, so first stays at 5000 and the new stamp gives 9000 -
    // 5000 = 4000. Both calls need the same first and the same series for this.
    DecodePackedBlock(secondBlock.data(), static_cast<unsigned>(secondBlock.size()), first, &series, nullptr);
    EXPECT_EQ(first, 5000);
    EXPECT_DOUBLE_EQ(series.GetX(1), 4000.0);
}

// Doubles every value and keeps the elapsed times it saw.
class DoublingCapture final : public ISampleProcessor {
public:
    std::vector<int64_t> elapsed;
    // The time arrives in ticks relative to the first stamp, before any time scale. The value is
    // changed in place, and the changed value is the one stored: 3.0 becomes 6.0 in the series.
    void ProcessSample(int64_t elapsedTicks, double* value) override
    {
        elapsed.push_back(elapsedTicks);
        *value *= 2;
    }
};

TEST(DecodeBlock, TheCaptureSeesEverySampleBeforeItIsStored)
{
    CData_DoubleTS series;
    DoublingCapture capture;
    int64_t first = 0;
    const std::string block = PackedBlockOf(kThree);
    DecodePackedBlock(block.data(), static_cast<unsigned>(block.size()), first, &series, &capture);
    EXPECT_EQ(capture.elapsed, (std::vector<int64_t>{0, 100, 200}));
    EXPECT_DOUBLE_EQ(series.GetY(2), 6.0);
}

// The difference between the largest and the smallest stamp is 2^64 - 1, which does not fit a
// signed 64-bit number. Taken modulo 2^64 it is -1, whereas a plain signed subtraction would be
// undefined behaviour.
TEST(DecodeBlock, StampsAtTheEndsOfTheRangeWrapInsteadOfOverflowing)
{
    CData_DoubleTS series;
    int64_t first = 0;
    const std::string block = PackedBlockOf(
        {{1.0, std::numeric_limits<int64_t>::min()}, {2.0, std::numeric_limits<int64_t>::max()}});
    EXPECT_EQ(DecodePackedBlock(block.data(), static_cast<unsigned>(block.size()), first, &series, nullptr), 2);
    EXPECT_DOUBLE_EQ(series.GetX(1), -1.0);
}

TEST(ReverseBytes, TurnsTheOrderAround)
{
    const unsigned char in[4] = {1, 2, 3, 4};
    unsigned char out[4] = {};
    ReverseBytes(out, in, 4);
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[3], 1);
}

TEST(ParseBlockHeader, GivesTheHeaderAndTheDataThatArrived)
{
    BlockHeader header;
    // The header claims 160 bytes and 100 follow, so dataLength has to be the smaller number. The
    // header itself is 5 bytes: hash, digit count and three length digits.
    const std::string block = "#3160" + std::string(100, 'x');
    ASSERT_TRUE(ParseBlockHeader(block.data(), static_cast<unsigned>(block.size()), header));
    EXPECT_EQ(header.headerLength, 5u);
    EXPECT_EQ(header.dataLength, 100u);
    // "#3" promises three length digits that are not there. A failed parse also clears the lengths
    // left from the earlier success, so a caller cannot go on with stale ones.
    EXPECT_FALSE(ParseBlockHeader("#3", 2, header));
    EXPECT_EQ(header.headerLength, 0u);
}

class InstrumentDecodeBlock : public testing::Test {
protected:
    ScriptedLink link;
    CZK941 instrument{&link};
};

TEST_F(InstrumentDecodeBlock, UsesTheSharedFirstStamp)
{
    CData_DoubleTS series;
    const std::string block = PackedBlockOf(kTwo);
    EXPECT_EQ(instrument.DecodeBlock(block.data(), static_cast<unsigned>(block.size()), &series, nullptr), 2);
    // The static member is shared by all instruments, so a block decoded through one of them sets
    // the origin for the others too.
    EXPECT_EQ(CInstrument::FirstTimestamp, 5000);
}

TEST_F(InstrumentDecodeBlock, NeverTakesALengthBeyondTheReplyBuffer)
{
    // A block of 7000 records cannot have come through the reply buffer; only what fits in it counts.
    std::vector<PackedSample> samples;
    for (int i = 0; i < 7000; ++i)
        samples.push_back({1.0 + i, i * 10});
    // 7000 records are 112000 bytes, a six-digit length, so the header takes 1 + 1 + 6 = 8 bytes.
    const std::string block = PackedBlockOf(samples);
    CData_DoubleTS series;
    // With a buffer of 102400 bytes this is (102400 - 8) / 16 = 6399, the half record at the end
    // being lost in the integer division.
    const int fitting = static_cast<int>((CInstrument::kReplyBufferSize - 8) / kPackedRecordSize);
    EXPECT_EQ(instrument.DecodeBlock(block.data(), static_cast<unsigned>(block.size()), &series, nullptr), fitting);
}

}
