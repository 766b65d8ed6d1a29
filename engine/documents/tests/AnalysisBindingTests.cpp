/*
 * Checks how an analysis document is tied to the document it was computed from: what it takes
 * over, how the measurement mode passes along a chain of analyses, and when an open analysis is
 * found again instead of a new one being made. A test fills a source, binds an analysis with
 * SetSource, which starts the calculation, and waits until it is idle before reading results.
 * Sources are declared before their analyses, so they are destroyed after them.
 */
#include <gtest/gtest.h>

#include "engine/capturesettings/CaptureSettings.h"
#include "engine/data/IData.h"
#include "engine/documents/AnalysisCommands.h"
#include "engine/documents/AnalysisDocs.h"
#include "engine/documents/CDocCalc.h"
#include "engine/documents/MeasurementDocs.h"
#include "engine/documents/tests/CalcTestSupport.h"

namespace {

// The header announces no samples; tests that need some fill the series themselves. The extra data
// lands inside the Data element, so it must be whole attributes, such as SourceDocType="6" with a
// space after it.
std::string Header(int measMode, const std::string& extraData = "")
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\" ?><FileDescription>"
           "<Application Name=\"Zelvane\" Version=\"3.0.1\" /><Instrument Type=\"\" IDN=\"KORVALIS,ZK-941,7,2.0\" />"
           "<Data Date=\"2011-02-07\" Time=\"Mon Feb 07 09:23:16 2011\" MeasMode=\"" + std::to_string(measMode) +
           "\" Function=\"TIE\" Comment=\"bench A\" UnitX=\"s\" UnitY=\"s\" Samples=\"0\" Bytes=\"0\" " + extraData +
           "/><Settings /></FileDescription>";
}

// Documents whose names the test chooses: names repeat when documents are made within the same second.
class NamedSingleShot : public CSingleShotDoc {
public:
    explicit NamedSingleShot(const CString& name)
    {
        // The tests keep these documents on the stack, so nothing else may delete them.
        m_bAutoDelete = false;
        SetDocName(name);
        Fill(*GetData(), EvenTimes(300, 1e-3), Noise(300, 0, 1e-9), "TIE", "s", "s");
    }
};

// Starts without samples and gets them by being bound to a source.
class NamedSmooth : public CSmoothDoc {
public:
    explicit NamedSmooth(const CString& name)
    {
        m_bAutoDelete = false;
        SetDocName(name);
    }
};

std::unique_ptr<CDocBase> TieSource(size_t samples = 300)
{
    std::unique_ptr<CDocBase> source = NewDocument(DocTypeTie);
    Fill(*source->GetData(), EvenTimes(samples, 1e-3), Noise(samples, 0, 1e-9), "TIE", "s", "s");
    return source;
}

// Returns once the calculation has ended, so callers can read the result straight away. The check
// is an EXPECT because an ASSERT cannot be used in a function that returns a value.
std::unique_ptr<CDocCalc> Computed(int docType, CDocBase& source)
{
    std::unique_ptr<CDocCalc> analysis = NewAnalysis(docType);
    EXPECT_TRUE(analysis->SetSource(&source));
    WaitUntilIdle(*analysis);
    return analysis;
}

}

// --- binding ------------------------------------------------------------------------------------------------

TEST(AnalysisBinding, NamesTheDocumentAfterItsSourceAndCopiesTheHeader)
{
    std::unique_ptr<CDocBase> source = NewDocument(DocTypeTie);
    ASSERT_TRUE(source->ParseXmlHeader(Header(DocTypeTie)));
    Fill(*source->GetData(), EvenTimes(300, 1e-3), Noise(300, 0, 1e-9), "TIE", "s", "s");
    source->SetTitle(L"TIE 2011-02-07 09-23-16");

    std::unique_ptr<CDocCalc> analysis = Computed(DocTypeAdev, *source);
    EXPECT_EQ(analysis->GetTitle(), CString(L"TIE 2011-02-07 09-23-16 - ADEV"));
    EXPECT_EQ(analysis->GetVersion(), "3.0.1");
    EXPECT_EQ(analysis->GetIdn(), "KORVALIS,ZK-941,7,2.0");
    EXPECT_EQ(analysis->GetDate(), "2011-02-07");
    EXPECT_EQ(analysis->GetTime(), "Mon Feb 07 09:23:16 2011");
    EXPECT_EQ(analysis->GetComment(), "bench A");
    // Even the empty Settings element of the header gives the analysis capture settings to clone.
    EXPECT_NE(analysis->CloneCaptureSettings(), nullptr);
    EXPECT_EQ(analysis->GetSourceName(), source->GetDocName());
    EXPECT_EQ(analysis->GetMeasurementMode(), DocTypeTie);
    EXPECT_TRUE(analysis->IsCalculated());
    EXPECT_TRUE(analysis->HasData());
    EXPECT_FALSE(analysis->IsModified());
}

TEST(AnalysisBinding, AnalysisOfAnAnalysisCarriesTheModeOfTheMeasurement)
{
    std::unique_ptr<CDocBase> source = TieSource();
    std::unique_ptr<CDocCalc> smooth = Computed(DocTypeSmooth, *source);
    std::unique_ptr<CDocCalc> spectrum = Computed(DocTypeFft, *smooth);
    EXPECT_EQ(spectrum->GetMeasurementMode(), DocTypeTie);
    const std::string header = spectrum->BuildXmlHeader();
    // MeasMode is the document's own type, 11 for the spectrum, while SourceDocType is the mode of
    // the measurement, 8 for TIE. The smoothing in between leaves no trace in either.
    EXPECT_NE(header.find("MeasMode=\"11\""), std::string::npos) << header;
    EXPECT_NE(header.find("SourceDocType=\"8\""), std::string::npos) << header;
}

// A document of an analysis type read from a file knows the mode it came from, and stays unbound.
TEST(AnalysisBinding, ReadFromAFileTakesTheSourceModeAndComputesNothing)
{
    std::unique_ptr<CDocCalc> analysis = NewAnalysis(DocTypeMtie);
    EXPECT_EQ(analysis->GetMeasurementMode(), DocTypeNone);
    ASSERT_TRUE(analysis->ParseXmlHeader(Header(DocTypeMtie, "SourceDocType=\"6\" ")));
    EXPECT_EQ(analysis->GetMeasurementMode(), DocTypeFm);
    EXPECT_FALSE(analysis->IsBusy());
    EXPECT_FALSE(IsCalculationRunning());

    // Without a SourceDocType attribute the mode stays none; it does not fall back to the
    // document's own type.
    std::unique_ptr<CDocCalc> older = NewAnalysis(DocTypeMtie);
    ASSERT_TRUE(older->ParseXmlHeader(Header(DocTypeMtie)));
    EXPECT_EQ(older->GetMeasurementMode(), DocTypeNone);
}

// --- reuse --------------------------------------------------------------------------------------------------

TEST(AnalysisReuse, FindsTheAnalysisOfThatVerySourceAndType)
{
    std::unique_ptr<CDocBase> first = TieSource(), second = TieSource();
    std::unique_ptr<CDocCalc> firstAdev = Computed(DocTypeAdev, *first);
    std::unique_ptr<CDocCalc> secondAdev = Computed(DocTypeAdev, *second);
    std::unique_ptr<CDocCalc> firstMadev = Computed(DocTypeMadev, *first);
    // Has the right type but no source, so the TDEV search below must pass it over.
    std::unique_ptr<CDocCalc> unbound = NewAnalysis(DocTypeTdev);
    const std::vector<CDocument*> open = {first.get(), second.get(), firstAdev.get(), secondAdev.get(),
                                          firstMadev.get(), unbound.get()};

    EXPECT_EQ(FindAnalysisDoc(open, *first, DocTypeAdev), firstAdev.get());
    EXPECT_EQ(FindAnalysisDoc(open, *second, DocTypeAdev), secondAdev.get());
    EXPECT_EQ(FindAnalysisDoc(open, *first, DocTypeMadev), firstMadev.get());
    EXPECT_EQ(FindAnalysisDoc(open, *second, DocTypeMadev), nullptr);
    EXPECT_EQ(FindAnalysisDoc(open, *first, DocTypeTdev), nullptr);
}

// The two sources differ only as objects, so a search that went by the stored source name would
// return the analysis of the first for the second.
TEST(AnalysisReuse, TellsSourcesOfTheSameNameApart)
{
    NamedSingleShot first(L"SingleShot 2011-02-07 09-23-16"), second(L"SingleShot 2011-02-07 09-23-16");
    std::unique_ptr<CDocCalc> analysis = Computed(DocTypeMtie, first);
    const std::vector<CDocument*> open = {&first, &second, analysis.get()};
    EXPECT_EQ(FindAnalysisDoc(open, second, DocTypeMtie), nullptr);
    EXPECT_EQ(FindAnalysisDoc(open, first, DocTypeMtie), analysis.get());
}

// A smoothing whose source has its own name (both made within one second) is not its own smoothing: smoothing
// it again makes a new document, which computes from it and ends.
TEST(AnalysisReuse, SmoothingOfASmoothingIsAnotherDocument)
{
    const CString name = L"Smooth 2011-02-07 09-23-16";
    NamedSingleShot measurement(name);
    NamedSmooth smooth(name);
    ASSERT_TRUE(smooth.SetSource(&measurement));
    WaitUntilIdle(smooth);
    // Makes sure the names really collide; otherwise the search below would prove nothing.
    ASSERT_EQ(smooth.GetSourceName(), smooth.GetDocName());
    const std::vector<CDocument*> open = {&measurement, &smooth};
    EXPECT_EQ(FindAnalysisDoc(open, smooth, DocTypeSmooth), nullptr);

    std::unique_ptr<CDocCalc> again = Computed(DocTypeSmooth, smooth);
    EXPECT_FALSE(smooth.IsBusy());
    // Averaging over 10 samples gives 9 points fewer than it reads: 300 samples become 291, and
    // smoothing those again gives 282.
    EXPECT_EQ(again->GetData()->GetCount(), smooth.GetData()->GetCount() - 9);
}

TEST(AnalysisReuse, TheFoundDocumentIsRecomputedInPlaceWithTheNewRange)
{
    std::unique_ptr<CDocBase> source = TieSource(1200);
    std::unique_ptr<CDocCalc> adev = Computed(DocTypeAdev, *source);
    // The curve has one point for every twelve samples, so 1200 samples give 100.
    EXPECT_EQ(adev->GetData()->GetCount(), 100u);

    CDocCalc* found = FindAnalysisDoc({source.get(), adev.get()}, *source, DocTypeAdev);
    ASSERT_EQ(found, adev.get());
    // The range must be set before SetSource, which starts the calculation with it. Both ends
    // count, so 0 to 239 is 240 samples and gives 20 points.
    found->SetRange(0, 239);
    ASSERT_TRUE(found->SetSource(source.get()));
    WaitUntilIdle(*found);
    EXPECT_EQ(found->GetData()->GetCount(), 20u);
}
