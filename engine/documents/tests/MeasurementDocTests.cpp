/*
 * Runs measurement documents through the end of a capture, and the FM, burst and FSK ones also
 * through a saved file. The fixture makes one shared record the source of capture results; a test
 * fills in what it needs, adds samples by hand and calls OnMeasurementEnd, where the document
 * picks the results up. The outcome is read from the document, from a second one opened from the
 * saved file, or from the Data element of a freshly built header. Two tests hold a read lock on
 * another thread to show that the ending waits for it.
 */
#include <gtest/gtest.h>


#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <numbers>

#include "engine/data/CData_DoubleTS.h"
#include "engine/data/IData.h"
#include "engine/documents/BurstDoc.h"
#include "engine/documents/CaptureResults.h"
#include "engine/documents/FmDoc.h"
#include "engine/documents/FskDoc.h"
#include "engine/documents/MeasurementDocs.h"
#include "engine/documents/tests/CalcTestSupport.h"
#include "framework/core/NumberText.h"
#include "testing/TempFolder.h"

namespace {

// The results the current capture leaves, as the capture-mode manager would give them.
class FakeResults : public ICaptureResults {
public:
    std::optional<FmResult> GetFmResult() const override { return fm; }
    std::optional<BurstResult> GetBurstResult() const override { return burst; }
    std::optional<FskResult> GetFskResult() const override { return fsk; }
    std::optional<double> GetMdaRate() const override { return rate; }

    std::optional<FmResult> fm;
    std::optional<BurstResult> burst;
    std::optional<FskResult> fsk;
    std::optional<double> rate;
};

// Has static storage because the results source is a lambda without captures and can reach nothing
// local to a test.
FakeResults g_results;

class MeasurementDoc : public testing::Test {
protected:
    void SetUp() override
    {
        // Emptied first, so a result left by an earlier test cannot reach this one's documents.
        g_results = {};
        // Hands out the address of g_results, so values a test sets later are seen through it.
        SetCaptureResultsSource([]() -> const ICaptureResults* { return &g_results; });
    }
    void TearDown() override { SetCaptureResultsSource(nullptr); }

    // Saves the document and opens the file in a new one of the same type.
    std::unique_ptr<CDocBase> SavedAndOpened(CDocBase& saved, int docType)
    {
        const CString path = folder.PathOf(L"document.zl3");
        // EXPECT and not ASSERT: the fatal macros return without a value and do not compile in a
        // function that returns one.
        EXPECT_TRUE(saved.DoSave(path));
        std::unique_ptr<CDocBase> opened = NewDocument(docType);
        EXPECT_TRUE(opened->OnOpenDocument(path));
        return opened;
    }

    // The text from the Data tag up to its closing slash, which is left out. The space in the
    // searched text keeps a longer tag name that starts with Data from matching.
    std::string DataElement(CDocBase& doc)
    {
        const std::string header = doc.BuildXmlHeader();
        const size_t begin = header.find("<Data ");
        return header.substr(begin, header.find("/>", begin) - begin);
    }

    TempFolder folder;
    MessageBoxLog boxes;
};

// Points are x then y while Add takes y first, hence the swap. They go in as listed, so a test can
// hand over unsorted samples.
void AddSamples(IData& series, const std::vector<std::pair<double, double>>& points)
{
    for (const auto& [x, y] : points)
        series.Add(y, x);
}

// Holds the document's read lock on another thread, as a view drawing it does, until released.
class DrawingView {
public:
    // Returns only when the other thread has the read lock, so an ending started afterwards is
    // sure to meet it.
    explicit DrawingView(IDoc& doc)
        : m_thread([&doc, this] {
              doc.LockRead();
              m_locked.set_value();
              m_release.get_future().wait();
              doc.UnlockRead();
          })
    {
        m_locked.get_future().wait();
    }
    ~DrawingView() { Release(); }
    void Release()
    {
        // No longer joinable after the first call, so the destructor may follow an explicit
        // Release; setting the promise a second time would throw.
        if (m_thread.joinable()) {
            m_release.set_value();
            m_thread.join();
        }
    }

private:
    // Declared before the thread, because members are built in this order and the thread uses both
    // promises as soon as it starts.
    std::promise<void> m_locked, m_release;
    std::thread m_thread;
};

}

// --- what the graph shows while capturing -------------------------------------------------------------------

TEST_F(MeasurementDoc, LiveDocumentsShowSamplesBeforeTheCaptureEnds)
{
    // True where one sample is enough to show something; the other types must still report nothing
    // at that point, as their capture has not ended.
    const std::pair<int, bool> table[] = {{DocTypeSingleShot, true}, {DocTypeRepetitive, true},
                                          {DocTypeWaveform, true},   {DocTypeTie, true},
                                          {DocTypeMda, false},       {DocTypeFm, false},
                                          {DocTypeBurst, false},     {DocTypeFsk, false}};
    for (const auto& [docType, live] : table) {
        std::unique_ptr<CDocBase> doc = NewDocument(docType);
        EXPECT_FALSE(doc->HasDataToShow()) << docType;
        doc->GetData()->Add(1.0, 0.0);
        EXPECT_EQ(doc->HasDataToShow(), live) << docType;
    }
}

// --- waveform -----------------------------------------------------------------------------------------------

TEST_F(MeasurementDoc, WaveformNamesItsSeriesAtTheStart)
{
    std::unique_ptr<CDocBase> doc = NewDocument(DocTypeWaveform);
    doc->OnMeasurementStart();
    EXPECT_EQ(doc->GetData()->GetName(), "Voltage");
    EXPECT_EQ(doc->GetData()->GetUnitX(), "s");
    EXPECT_EQ(doc->GetData()->GetUnitY(), "V");
}

// The samples are sorted by x at the end, and not while a view draws them.
TEST_F(MeasurementDoc, WaveformIsSortedAtTheEndOnceNoViewDraws)
{
    std::unique_ptr<CDocBase> doc = NewDocument(DocTypeWaveform);
    // Out of order on purpose: the point at 3e-6 comes first and must end at index 3, where its y
    // of 0.3 shows that x and y moved together.
    AddSamples(*doc->GetData(), {{3e-6, 0.3}, {1e-6, 0.1}, {2e-6, 0.2}, {0.0, 0.0}});
    DrawingView view(*doc);
    // On its own thread, since the call blocks on the view's read lock while this thread makes its
    // checks and then releases the view.
    auto ended = std::async(std::launch::async, [&] { doc->OnMeasurementEnd(); });
    EXPECT_EQ(ended.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
    EXPECT_FALSE(SortedByX(*doc->GetData()));
    // Has to come before ended.get(), which would otherwise wait forever for an ending that waits
    // for the view.
    view.Release();
    ended.get();
    EXPECT_TRUE(SortedByX(*doc->GetData()));
    EXPECT_EQ(doc->GetData()->GetY(3), 0.3);
    EXPECT_TRUE(doc->IsModified());
}

// --- modulation domain --------------------------------------------------------------------------------------

TEST_F(MeasurementDoc, MdaDropsAnEmptyFirstTraceOnlyBesideFurtherTraces)
{
    CMDAdoc doc;
    // The first series stays empty and the second gets one sample of 5.0, so dropping the first
    // moves the second to index 0, where GetData finds it.
    doc.AddSeries(std::make_unique<CData_DoubleTS>());
    doc.GetDataList()[1]->Add(5.0, 0.0);
    g_results.rate = 1234.5;
    {
        DrawingView view(doc);
        auto ended = std::async(std::launch::async, [&] { doc.OnMeasurementEnd(); });
        EXPECT_EQ(ended.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
        // The list must keep its length while the view draws, or the view could be left with a
        // series that is gone.
        EXPECT_EQ(doc.GetDataList().size(), 2u);
        view.Release();
        ended.get();
    }
    ASSERT_EQ(doc.GetDataList().size(), 1u);
    EXPECT_EQ(doc.GetData()->GetY(0), 5.0);
    EXPECT_EQ(doc.GetRate(), 1234.5);
    EXPECT_TRUE(doc.HasData());

    // A lone empty trace stays, so the document still has its one series, and the rate is taken
    // all the same.
    CMDAdoc single;
    single.OnMeasurementEnd();
    EXPECT_EQ(single.GetDataList().size(), 1u);
    EXPECT_EQ(single.GetRate(), 1234.5);
}

TEST_F(MeasurementDoc, MdaTellsTheViewsOnlyThatTheTraceEnded)
{
    // Declared before the document, so it outlives the document that was given its address.
    HintRecorder views;
    CMDAdoc doc;
    doc.AddView(&views);
    doc.OnDataChanged();
    doc.OnMeasurementEnd();
    // The whole list is compared: a hint from OnDataChanged or a second one at the end would fail
    // here.
    EXPECT_EQ(views.Hints(), std::vector<LPARAM>{DocHintFinished});
}

// --- FM -----------------------------------------------------------------------------------------------------

TEST_F(MeasurementDoc, FmModelCurveIsRebuiltAtEveryRepetition)
{
    CFmDoc doc;
    // The document is a local variable, so it must not delete itself when closed.
    doc.m_bAutoDelete = false;
    AddSamples(*doc.GetData(), {{0.0, 10e6}, {0.5e-3, 10.001e6}, {1e-3, 10e6}});
    g_results.fm = FmResult{1000, 10e6, 500, 0.25};
    doc.OnMeasurementEnd();
    // The second ending must replace the curve; appending to it would give 1000 points and not
    // 500.
    doc.OnMeasurementEnd();

    const IData& model = *doc.GetDataList()[1];
    ASSERT_EQ(model.GetCount(), 500u);
    // The samples span 1e-3 s and a step is 0.002 of that, 2e-6 s. Point 250 lies at 5e-4 s, half
    // a modulation period in, where the model is about 123.7 Hz below the carrier; point 499 stops
    // one step short of the last sample.
    const double step = 1e-3 * 0.002;
    for (unsigned i : {0u, 1u, 250u, 499u}) {
        const double t = i * step;
        EXPECT_DOUBLE_EQ(model.GetX(i), t);
        EXPECT_DOUBLE_EQ(model.GetY(i), 500 * std::sin(2 * std::numbers::pi * 1000 * t + 0.25) + 10e6);
    }
}

TEST_F(MeasurementDoc, FmReadFromAFileShowsTheModelOfItsStoredFit)
{
    CFmDoc saved;
    saved.m_bAutoDelete = false;
    AddSamples(*saved.GetData(), {{0.0, 10e6}, {1e-3, 10.001e6}, {2e-3, 10e6}});
    // Values such as -1/3 have no exact decimal form, so the exact comparisons below pass only if
    // the file keeps enough digits.
    g_results.fm = FmResult{1000.25, 10.0000001e6, 512.125, -1.0 / 3};
    saved.OnMeasurementEnd();

    std::unique_ptr<CDocBase> opened = SavedAndOpened(saved, DocTypeFm);
    auto& fm = dynamic_cast<CFmDoc&>(*opened);
    EXPECT_EQ(fm.GetResult().modulationFrequency, 1000.25);
    EXPECT_EQ(fm.GetResult().carrierFrequency, 10.0000001e6);
    EXPECT_EQ(fm.GetResult().deviation, 512.125);
    EXPECT_EQ(fm.GetResult().phase, -1.0 / 3);
    ASSERT_EQ(fm.GetDataList()[1]->GetCount(), 500u);
    // OnMeasurementEnd is not called on the opened document; its curve has to come from opening
    // the file alone.
    EXPECT_EQ(PointsOf(*fm.GetDataList()[1]), PointsOf(*saved.GetDataList()[1]));
}

// --- burst --------------------------------------------------------------------------------------------------

namespace {

// A burst document's header with its values 0, the flag and the given settings definitions.
std::string BurstHeader(const std::string& backToBack, const std::string& settings = "")
{
    // The flag text goes in as given, so a test can pass odd ones. PRI is absent and the header
    // still parses, so reading does not depend on it.
    return "<?xml version=\"1.0\" ?><FileDescription><Application Version=\"3\" /><Instrument IDN=\"\" />"
           "<Data Date=\"\" Time=\"\" Function=\"Frequency\" UnitX=\"s\" UnitY=\"Hz\" Samples=\"0\" "
           "Bytes=\"0\" AverageFrequency=\"0\" PRF=\"0\" BurstLength=\"0\" MeasTime=\"0\" MaxDx=\"0\" BtB=\"" +
           backToBack + "\" /><Settings>" + settings + "</Settings></FileDescription>";
}

// A missing attribute gives NaN, which equals nothing, so a comparison with 0 cannot pass by
// accident. The first match counts, so the name must not be the tail of an earlier attribute's
// name.
double AttributeValue(const std::string& data, const std::string& name)
{
    const size_t begin = data.find(name + "=\"");
    double value = std::numeric_limits<double>::quiet_NaN();
    if (begin != std::string::npos)
        numtext::ParseDouble(std::string_view(data).substr(begin + name.size() + 2), value);
    return value;
}

}

// The measuring time comes from the document's copy of the capture settings, the rest from the capture;
// every value survives the file exactly, the interval between pulses is written beside the rate.
TEST_F(MeasurementDoc, BurstTakesItsResultsAndKeepsThemInTheFile)
{
    CBurstDoc saved;
    saved.m_bAutoDelete = false;
    // The header says MeasTime 0 and only the id2 setting says 1.25e-05, so the value checked
    // below can come only from the settings.
    ASSERT_TRUE(saved.ParseXmlHeader(BurstHeader("0", "<id2 type='4' val='1.25e-05' min='0' max='10' unit='s'/>")));
    AddSamples(*saved.GetData(), {{0.0, 10e6}, {1e-6, 10e6}});
    g_results.burst = BurstResult{9.99e6, 1234.5, 1.2345e-6, 3.5e-7, true};
    saved.OnMeasurementEnd();
    EXPECT_EQ(saved.GetMeasTime(), 1.25e-05);

    std::unique_ptr<CDocBase> opened = SavedAndOpened(saved, DocTypeBurst);
    const auto& burst = dynamic_cast<CBurstDoc&>(*opened);
    EXPECT_EQ(burst.GetResult().averageFrequency, 9.99e6);
    EXPECT_EQ(burst.GetResult().pulseRepetitionFrequency, 1234.5);
    EXPECT_EQ(burst.GetResult().burstLength, 1.2345e-6);
    EXPECT_EQ(burst.GetResult().largestGap, 3.5e-7);
    EXPECT_TRUE(burst.GetResult().backToBack);
    EXPECT_EQ(burst.GetMeasTime(), 1.25e-05);
    // This header is built anew from the opened document: a rate of 1234.5 gives an interval of
    // about 8.1e-4 s.
    EXPECT_EQ(AttributeValue(DataElement(*opened), "PRI"), 1 / 1234.5);
}

TEST_F(MeasurementDoc, BurstWithoutPulsesWritesNoInterval)
{
    CBurstDoc doc;
    const std::string data = DataElement(doc);
    EXPECT_EQ(AttributeValue(data, "PRI"), 0.0);
    // For a double, min() is the smallest positive normal value and not the most negative one; a
    // document that took no result writes it as it stands.
    EXPECT_EQ(AttributeValue(data, "MaxDx"), std::numeric_limits<double>::min());
    EXPECT_EQ(data.find("SourceDocType"), std::string::npos);
}

TEST_F(MeasurementDoc, BurstIsBackToBackOnlyForOne)
{
    // The flag is compared as text: read as numbers, "01", " 1", "1 " and "+1" could all pass for
    // 1. An odd flag reads as false and does not refuse the file.
    for (const auto& [text, backToBack] :
         {std::pair{"1", true}, std::pair{"0", false}, std::pair{"2", false}, std::pair{"01", false},
          std::pair{" 1", false}, std::pair{"1 ", false}, std::pair{"+1", false}, std::pair{"", false}}) {
        CBurstDoc doc;
        ASSERT_TRUE(doc.ParseXmlHeader(BurstHeader(text)));
        EXPECT_EQ(doc.GetResult().backToBack, backToBack) << text;
    }
}

// --- FSK captured -------------------------------------------------------------------------------------------

TEST_F(MeasurementDoc, CapturedFskTakesTheCaptureValuesAndStaysModified)
{
    CFskDoc saved;
    saved.m_bAutoDelete = false;
    AddSamples(*saved.GetData(), {{0.0, 10e6}, {1e-3, 10.1e6}});
    // The values come from the capture and are not worked out from the two samples added above.
    g_results.fsk = FskResult{10.05e6, 1000, 0.1e6};
    saved.OnMeasurementEnd();
    EXPECT_TRUE(saved.IsModified());
    EXPECT_TRUE(saved.IsCalculated());
    // No source document was set, so there is no mode to report and the header names no source
    // type.
    EXPECT_EQ(saved.GetMeasurementMode(), DocTypeNone);
    EXPECT_EQ(DataElement(saved).find("SourceDocType"), std::string::npos);

    std::unique_ptr<CDocBase> opened = SavedAndOpened(saved, DocTypeFsk);
    const FskResult fsk = dynamic_cast<CFskDoc&>(*opened).GetResult();
    EXPECT_EQ(fsk.carrierFrequency, 10.05e6);
    EXPECT_EQ(fsk.clockFrequency, 1000);
    EXPECT_EQ(fsk.separation, 0.1e6);
}

TEST_F(MeasurementDoc, FileWithoutTheResultValuesIsRefused)
{
    for (int docType : {DocTypeFm, DocTypeBurst, DocTypeFsk}) {
        std::unique_ptr<CDocBase> doc = NewDocument(docType);
        // This header has the common attributes but none of the result values these types add, and
        // that alone must refuse it.
        EXPECT_FALSE(doc->ParseXmlHeader(
            "<?xml version=\"1.0\" ?><FileDescription><Application Version=\"3\" /><Instrument IDN=\"\" />"
            "<Data Date=\"\" Time=\"\" Function=\"\" UnitX=\"s\" UnitY=\"Hz\" Samples=\"0\" Bytes=\"0\" />"
            "<Settings /></FileDescription>"))
            << docType;
    }
}
