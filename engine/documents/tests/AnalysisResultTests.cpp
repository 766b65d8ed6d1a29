/*
 * Compares what analysis documents compute with the results of the calculation kernels called
 * directly on the same arrays. One parameterized suite takes each kind of source, checks the
 * commands it offers, then runs each offered command over a cursor range and compares points,
 * names, units and mode. Further tests cover the mapping from commands to document types, ranges
 * that hold no samples, and the fewest samples a deviation accepts. In the tests that compute, the
 * range is set first, SetSource starts the work, and results are read only when the document is
 * idle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/analysis/CalcParams.h"
#include "engine/analysis/DeviationCurve.h"
#include "engine/analysis/FftEngine.h"
#include "engine/analysis/Mtie.h"
#include "engine/analysis/ResultNames.h"
#include "engine/analysis/TimeIntervalError.h"
#include "engine/data/IData.h"
#include "engine/documents/AnalysisCommands.h"
#include "engine/documents/CDocCalc.h"
#include "engine/documents/tests/CalcTestSupport.h"

namespace {

using analysis::Curve;

constexpr size_t kSamples = 3000;
// Both ends belong to the range, which makes 2986 samples. It leaves out samples at either end of
// the series, so an analysis that ignored the cursors would give another result.
constexpr unsigned kFirst = 5, kLast = 2990;  // the range between the cursors

// The kernel's curve for the analysis, with the settings' defaults, computed directly on the arrays.
Curve KernelCurve(int docType, const std::vector<double>& x, const std::vector<double>& y, bool frequency)
{
    using namespace analysis;
    Curve curve;
    // The kernel gets the values with only the first and last time, so it can be right only for
    // evenly spaced samples, and the arrays must not be empty. The frequency flag says whether the
    // values are frequencies or time errors.
    auto deviation = [&](DeviationKind kind) {
        return ComputeDeviationCurve(kind, y, x.front(), x.back(), frequency, DeviationSettings{}, NoControl()).points;
    };
    switch (docType) {
    case DocTypeSmooth:
        // The CalcParams kernels put their points into the curve handed to the constructor; the
        // others return theirs.
        CalcParams(x, y, curve).MovingAverage(10);
        return curve;
    case DocTypeFft:
        CalcParams(x, y, curve).FftSpectrum(FftWindowRectangular, true, 512);
        return curve;
    case DocTypeHistogram:
        CalcParams(x, y, curve).Histogram(55, false);
        return curve;
    case DocTypeAdev:
        return deviation(DeviationKind::Allan);
    case DocTypeOverlappingAdev:
        return deviation(DeviationKind::OverlappingAllan);
    case DocTypeMadev:
        return deviation(DeviationKind::ModifiedAllan);
    case DocTypeTdev:
        return deviation(DeviationKind::Time);
    case DocTypeRtie:
        return ComputeRtie(x, y);
    case DocTypeMtie:
        return ComputeMtie(y, x.front(), x.back(), NoControl()).points;
    case DocTypeMrtie:
        return ComputeMrtie(x, y, NoControl()).points;
    default:
        // The empty curve returned after this also fails the caller's check that the expected
        // curve has points.
        ADD_FAILURE() << "no kernel for type " << docType;
        return curve;
    }
}

// Any type not listed comes out as MRTIE. The test calls KernelCurve first, which reports a type
// it does not know.
analysis::Analysis AnalysisOf(int docType)
{
    using analysis::Analysis;
    switch (docType) {
    case DocTypeSmooth: return Analysis::Smooth;
    case DocTypeFft: return Analysis::Fft;
    case DocTypeHistogram: return Analysis::Histogram;
    case DocTypeAdev: return Analysis::Adev;
    case DocTypeOverlappingAdev: return Analysis::OverlappingAdev;
    case DocTypeMadev: return Analysis::Madev;
    case DocTypeTdev: return Analysis::Tdev;
    case DocTypeRtie: return Analysis::Rtie;
    case DocTypeMtie: return Analysis::Mtie;
    default: return Analysis::Mrtie;
    }
}

// Samples that suit the unit: frequencies near 10 MHz, a wandering time error, a sine voltage.
std::vector<double> ValuesFor(const std::string& unitY)
{
    if (unitY == "Hz")
        return Noise(kSamples, 10e6, 0.5);
    std::vector<double> values = Noise(kSamples, 0, 1e-10);
    if (unitY == "V") {
        // The sine takes 100 samples a cycle, which is 10 Hz at the 1 ms spacing, and stands far
        // above the noise.
        for (size_t k = 0; k < values.size(); ++k)
            values[k] += std::sin(2 * std::numbers::pi * 0.01 * static_cast<double>(k));
    } else {
        // A running sum turns independent noise into a wander: 1, 2, 3 would become 1, 3, 6. It
        // must go upwards, since each step adds the sum already stored before it.
        for (size_t k = 1; k < values.size(); ++k)
            values[k] += values[k - 1];
    }
    return values;
}

// Order matters in these lists, as they are compared element by element with what the document
// offers.
const std::vector<UINT> kBasic = {ID_CALC_SMOOTH, ID_CALC_HISTOGRAM, ID_CALC_FFT};
const std::vector<UINT> kStability = {ID_CALC_SMOOTH, ID_CALC_HISTOGRAM, ID_CALC_FFT,
                                      ID_CALC_ADEV,   ID_CALC_OADEV,     ID_CALC_MADEV};
const std::vector<UINT> kTimeError = {ID_CALC_SMOOTH, ID_CALC_HISTOGRAM, ID_CALC_FFT,  ID_CALC_ADEV,  ID_CALC_OADEV,
                                      ID_CALC_MADEV,  ID_CALC_TDEV,      ID_CALC_RTIE, ID_CALC_MTIE, ID_CALC_MRTIE};
const std::vector<UINT> kSpectrumOnly = {ID_CALC_HISTOGRAM, ID_CALC_FFT};

struct SourceCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    int docType;
    const char* function;
    const char* unitY;
    std::vector<UINT> commands;
};

// The single-shot rows show that the function name decides: "TIE" or an empty name offers ten
// commands, "Frequency", "Frequency BtB" and "Time Interval" six, and "Period" three. Case counts,
// as "tie" also gets only three. The command lists are copied in at start-up, so they must be
// defined above this table.
const SourceCase kSources[] = {
    {"SingleShotTie", DocTypeSingleShot, "TIE", "s", kTimeError},
    {"SingleShotUnnamed", DocTypeSingleShot, "", "s", kTimeError},
    {"SingleShotFrequency", DocTypeSingleShot, "Frequency", "Hz", kStability},
    {"SingleShotFrequencyBtB", DocTypeSingleShot, "Frequency BtB", "Hz", kStability},
    {"SingleShotTimeInterval", DocTypeSingleShot, "Time Interval", "s", kStability},
    {"SingleShotPeriod", DocTypeSingleShot, "Period", "s", kBasic},
    {"SingleShotLowerCaseTie", DocTypeSingleShot, "tie", "s", kBasic},
    {"Repetitive", DocTypeRepetitive, "Frequency", "Hz", kBasic},
    {"Waveform", DocTypeWaveform, "Voltage", "V", kSpectrumOnly},
    {"Mda", DocTypeMda, "Frequency", "Hz", kBasic},
    {"Fm", DocTypeFm, "Frequency", "Hz", kBasic},
    {"Burst", DocTypeBurst, "Frequency", "Hz", kSpectrumOnly},
    {"Tie", DocTypeTie, "TIE", "s",
     {ID_CALC_FFT, ID_CALC_MRTIE, ID_CALC_MTIE, ID_CALC_RTIE, ID_CALC_MADEV, ID_CALC_ADEV, ID_CALC_OADEV, ID_CALC_TDEV}},
    {"Fsk", DocTypeFsk, "Frequency", "Hz", kSpectrumOnly},
    {"Smooth", DocTypeSmooth, "Frequency", "Hz", {ID_CALC_SMOOTH, ID_CALC_HISTOGRAM}},
};

class AnalysisOfSource : public testing::TestWithParam<SourceCase> {
protected:
    void SetUp() override
    {
        source = NewDocument(GetParam().docType);
        x = EvenTimes(kSamples, 1e-3);
        y = ValuesFor(GetParam().unitY);
        Fill(*source->GetData(), x, y, GetParam().function, "s", GetParam().unitY);
    }

    std::unique_ptr<CDocBase> source;
    // Kept beside the document so that a test can cut the same range out of them for the kernel.
    std::vector<double> x, y;
};

}

TEST_P(AnalysisOfSource, OffersItsCommandsInMenuOrder)
{
    // The two leftover entries must be gone afterwards: a measurement or a smoothing replaces the
    // list instead of adding to it.
    std::vector<UINT> commands = {1, 2};
    source->GetAnalysisCommands(commands);
    EXPECT_EQ(commands, GetParam().commands);
}

// Every command the document offers opens its analysis, which computes over the range between the cursors
// exactly what the kernel computes on those samples, under the names of the analysis.
TEST_P(AnalysisOfSource, EveryOfferedAnalysisGivesTheKernelResult)
{
    MessageBoxLog boxes;
    // The end iterator is exclusive but the last cursor is included, hence the added one.
    const std::vector<double> rangeX(x.begin() + kFirst, x.begin() + kLast + 1);
    const std::vector<double> rangeY(y.begin() + kFirst, y.begin() + kLast + 1);
    std::vector<UINT> commands;
    source->GetAnalysisCommands(commands);
    for (const UINT command : commands) {
        SCOPED_TRACE(command);
        const int docType = CommandToDocType(command);
        std::unique_ptr<CDocCalc> analysis = NewAnalysis(docType);
        analysis->SetRange(kFirst, kLast);
        ASSERT_TRUE(analysis->SetSource(source.get()));
        WaitUntilIdle(*analysis);

        const Curve expected = KernelCurve(docType, rangeX, rangeY, std::string(GetParam().unitY) == "Hz");
        // Without this, two empty curves would pass as equal.
        EXPECT_FALSE(expected.empty());
        // The comparison has no tolerance, because the document must run the same arithmetic on
        // the same samples.
        EXPECT_EQ(PointsOf(*analysis->GetData()), expected);
        const analysis::SeriesNames sourceNames = {GetParam().function, "s", GetParam().unitY};
        const analysis::SeriesNames names = analysis::ResultNames(AnalysisOf(docType), sourceNames);
        EXPECT_EQ(analysis->GetData()->GetName(), names.name);
        EXPECT_EQ(analysis->GetData()->GetUnitX(), names.unitX);
        EXPECT_EQ(analysis->GetData()->GetUnitY(), names.unitY);
        EXPECT_EQ(analysis->GetMeasurementMode(), source->GetMeasurementMode());
    }
    EXPECT_TRUE(boxes.Texts().empty());
}

INSTANTIATE_TEST_SUITE_P(Documents, AnalysisOfSource, testing::ValuesIn(kSources),
                         [](const testing::TestParamInfo<SourceCase>& info) { return info.param.name; });

TEST(AnalysisDocuments, OtherThanSmoothingOfferNoFurtherAnalysis)
{
    for (const int docType : {DocTypeFft, DocTypeHistogram, DocTypeAdev, DocTypeMadev, DocTypeTdev, DocTypeRtie,
                              DocTypeMtie, DocTypeMrtie, DocTypeOverlappingAdev}) {
        // Unlike a measurement, these documents leave the list they are given untouched, so the
        // entry must survive.
        std::vector<UINT> commands = {ID_CALC_FFT};
        NewAnalysis(docType)->GetAnalysisCommands(commands);
        EXPECT_EQ(commands, std::vector<UINT>{ID_CALC_FFT}) << docType;
    }
}

TEST(AnalysisCommands, MapToTheirDocumentTypes)
{
    // The last two numbers are commands that open no analysis and must give none.
    const std::pair<UINT, int> table[] = {
        {ID_CALC_SMOOTH, DocTypeSmooth}, {ID_CALC_FFT, DocTypeFft},   {ID_CALC_HISTOGRAM, DocTypeHistogram},
        {ID_CALC_RTIE, DocTypeRtie},     {ID_CALC_ADEV, DocTypeAdev}, {ID_CALC_TDEV, DocTypeTdev},
        {ID_CALC_MADEV, DocTypeMadev},   {ID_CALC_MTIE, DocTypeMtie}, {ID_CALC_MRTIE, DocTypeMrtie},
        {ID_CALC_FSK, DocTypeFsk},       {ID_CALC_OADEV, DocTypeOverlappingAdev},
        {32810, DocTypeNone},            {32822, DocTypeNone}};
    for (const auto& [command, docType] : table)
        EXPECT_EQ(CommandToDocType(command), docType) << command;
}

// --- ranges without samples ---------------------------------------------------------------------------------

struct EmptyRangeCase {
    const char* name;
    size_t samples;
    unsigned first, last;
};

// The cases use the inclusive cursor range: with 100 samples the last index is 99, so a first
// cursor of 100 already lies beyond them.
class AnalysisOfNothing : public testing::TestWithParam<EmptyRangeCase> {};

// An empty source, a range that starts after it ends or beyond the samples: every analysis finishes at once
// with no points; the deviations say that there is not enough data.
TEST_P(AnalysisOfNothing, FinishesEmpty)
{
    std::unique_ptr<CDocBase> source = NewDocument(DocTypeSingleShot);
    Fill(*source->GetData(), EvenTimes(GetParam().samples, 1e-3), Noise(GetParam().samples, 10e6, 1), "Frequency",
         "s", "Hz");
    // Walks the type numbers from FSK to overlapping ADEV, so it relies on the analysis types
    // being consecutive; one added between them is tested too.
    for (int docType = DocTypeFsk; docType <= DocTypeOverlappingAdev; ++docType) {
        SCOPED_TRACE(docType);
        // A new log for each type, so the count below holds only that analysis's messages.
        MessageBoxLog boxes;
        std::unique_ptr<CDocCalc> analysis = NewAnalysis(docType);
        analysis->SetRange(GetParam().first, GetParam().last);
        ASSERT_TRUE(analysis->SetSource(source.get()));
        WaitUntilIdle(*analysis);
        if (docType != DocTypeFsk) {  // the FSK analysis reads the whole series, whatever the range
            EXPECT_EQ(analysis->GetData()->GetCount(), 0u);
            EXPECT_FALSE(analysis->HasData());
        }
        const bool deviation = docType == DocTypeAdev || docType == DocTypeMadev || docType == DocTypeTdev ||
                               docType == DocTypeOverlappingAdev;
        // A deviation must show exactly one message, and the other analyses must end silently.
        EXPECT_EQ(boxes.Texts().size(), deviation ? 1u : 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, AnalysisOfNothing,
                         testing::Values(EmptyRangeCase{"EmptySource", 0, 0, 0xFFFFFFFFu},
                                         EmptyRangeCase{"EmptySourceCursorRange", 0, 0, 1},
                                         EmptyRangeCase{"FirstAfterLast", 100, 60, 50},
                                         EmptyRangeCase{"BeyondTheSamples", 100, 100, 200}),
                         [](const testing::TestParamInfo<EmptyRangeCase>& info) { return info.param.name; });

// The shortest range of a deviation: 24 samples give the factors 1 and 2; one fewer gives the message.
TEST(DeviationDocuments, NeedTwentyFourSamples)
{
    std::unique_ptr<CDocBase> source = NewDocument(DocTypeTie);
    Fill(*source->GetData(), EvenTimes(24, 1), Noise(24, 0, 1e-9), "TIE", "s", "s");
    // The last index is included: 0 to 23 is 24 samples and gives two points without a message,
    // while 0 to 22 is 23 samples and gives none and one message.
    for (const auto& [last, points, messages] : {std::tuple{23u, 2u, 0u}, std::tuple{22u, 0u, 1u}}) {
        MessageBoxLog boxes;
        std::unique_ptr<CDocCalc> analysis = NewAnalysis(DocTypeAdev);
        analysis->SetRange(0, last);
        ASSERT_TRUE(analysis->SetSource(source.get()));
        WaitUntilIdle(*analysis);
        EXPECT_EQ(analysis->GetData()->GetCount(), points);
        // An ASSERT, because the lines below read the first entry and must not run on an empty
        // log.
        ASSERT_EQ(boxes.Texts().size(), messages);
        if (messages) {
            EXPECT_EQ(boxes.Texts()[0], CString(L"Not enough data available. Can not calculate function"));
            EXPECT_EQ(boxes.Types()[0], 0x10u);  // stop icon
        }
    }
}
