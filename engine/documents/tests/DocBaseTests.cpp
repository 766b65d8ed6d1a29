/*
 * Drives a document through its steps by hand, without a worker thread, and checks what its views
 * hear and which state remains. The fixture ties one TestDoc to one RecordingView; tests that need
 * several series, or no view, make their own document. The measurement test also sets up the
 * application-wide GUI, instrument connection and settings source, and has to take them down again
 * because they outlive the document.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "engine/appservices/AppServices.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "engine/documents/CaptureSettingsSource.h"
#include "engine/documents/DocumentTime.h"
#include "engine/documents/tests/DocTestSupport.h"
#include "engine/instruments/Connection.h"
#include "engine/lib488/demo/DemoConnection.h"
#include "engine/settings/TextConversion.h"
#include "testing/RecordingGUI.h"

namespace {

std::string Narrow(const CString& text)
{
    return CStringToAnsi(text);
}

class DocBase : public testing::Test {
protected:
    DocBase() { doc.AddView(&view); }
    // The view is declared after the document and so destroyed first; the document must not keep a
    // pointer to it.
    ~DocBase() override { doc.RemoveView(&view); }

    TestDoc doc;
    RecordingView view;
};

}

// What each step of a capture or calculation tells the views, and what it leaves behind.
TEST_F(DocBase, StepsNotifyTheViewsAndSetTheFlags)
{
    // One step with the hints it must send, in order, and the state of HasData and IsModified
    // after it.
    struct Case {
        const char* name;
        std::function<void(TestDoc&)> step;
        std::vector<LPARAM> hints;
        bool complete;
        bool modified;
    };
    const Case cases[] = {
        {"update start", [](TestDoc& d) { d.OnUpdateStart(); }, {DocHintStarted}, false, false},
        {"measurement start", [](TestDoc& d) { d.OnMeasurementStart(); }, {DocHintStarted}, false, false},
        {"measurement end", [](TestDoc& d) { d.OnMeasurementEnd(); }, {DocHintDataChanged, DocHintFinished}, true,
         true},
        {"data changed", [](TestDoc& d) { d.OnDataChanged(); }, {DocHintDataChanged}, false, false},
        {"data loaded", [](TestDoc& d) { d.OnDataLoaded(); }, {DocHintLoaded}, true, false},
        {"progress", [](TestDoc& d) { d.SetProgress(0.25); }, {DocHintProgress}, false, false},
    };
    // HasData also needs a sample; with one present, the complete flag alone decides its answer
    // below.
    doc.Series().Add(1.0, 0.0);
    for (const Case& test : cases) {
        // Both flags and the recorded calls are reset, so a case does not inherit the result of
        // the one before.
        doc.SetDataComplete(false);
        doc.SetModifiedFlag(false);
        view.hints.clear();
        view.objects.clear();
        test.step(doc);
        EXPECT_EQ(view.hints, test.hints) << test.name;
        // Views get the document as an IDoc pointer passed through void*. The cast in the
        // comparison matters because a base class may lie at another address than the whole
        // object.
        for (void* object : view.objects)
            EXPECT_EQ(object, static_cast<IDoc*>(&doc)) << test.name;
        EXPECT_EQ(doc.HasData(), test.complete) << test.name;
        EXPECT_EQ(doc.IsModified(), test.modified) << test.name;
    }
    // Progress is the last case, and nothing after it changes the value.
    EXPECT_DOUBLE_EQ(doc.GetProgress(), 0.25);
}

TEST_F(DocBase, HasDataOnlyWhenCompleteWithSamples)
{
    doc.OnDataLoaded();
    EXPECT_FALSE(doc.HasData());  // complete, but empty
    // The start takes back the completeness that loading has set, so the sample added next does
    // not count yet.
    doc.OnMeasurementStart();
    doc.Series().Add(1.0, 0.0);
    EXPECT_FALSE(doc.HasData());  // samples of a running capture
    EXPECT_FALSE(doc.HasDataToShow());
    doc.OnMeasurementEnd();
    EXPECT_TRUE(doc.HasData());
    EXPECT_TRUE(doc.HasDataToShow());
    EXPECT_FALSE(doc.IsCalculated());
    EXPECT_EQ(doc.GetMeasurementMode(), DocTypeSingleShot);
}

TEST_F(DocBase, BusyCountsItsUsers)
{
    EXPECT_FALSE(doc.IsBusy());
    // Two users make the count 2; the first release leaves 1, still busy, and the second leaves 0.
    doc.SetBusy(true);
    doc.SetBusy(true);
    doc.SetBusy(false);
    EXPECT_TRUE(doc.IsBusy());
    doc.SetBusy(false);
    EXPECT_FALSE(doc.IsBusy());
}

TEST(DocBaseSeries, ListIsSharedAndRemovalDeletes)
{
    TestDoc doc(3);
    IData* second = &doc.Series(1);
    IData* third = &doc.Series(2);
    EXPECT_EQ(doc.GetData(), &doc.Series(0));

    // The list passed in is overwritten: it goes in with one series and comes out equal to the
    // document's three.
    DataList other = {third};
    doc.SetDataList(other);
    EXPECT_EQ(other, doc.GetDataList());
    EXPECT_EQ(doc.GetDataList().size(), 3u);

    // The later series move up, so the second becomes the one GetData returns. An index past the
    // end, such as 7, changes nothing.
    doc.RemoveData(0);
    EXPECT_EQ(doc.GetDataList(), (DataList{second, third}));
    EXPECT_EQ(doc.GetData(), second);
    doc.RemoveData(7);
    EXPECT_EQ(doc.GetDataList().size(), 2u);
}

TEST_F(DocBase, NewDocumentIsNamedAfterItsTypeAndTime)
{
    ASSERT_TRUE(doc.OnNewDocument());
    const std::regex name("SingleShot \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d");
    EXPECT_TRUE(std::regex_match(Narrow(doc.GetDocName()), name)) << Narrow(doc.GetDocName());
    EXPECT_EQ(doc.GetTitle(), doc.GetDocName());
    EXPECT_FALSE(doc.IsModified());
}

TEST(DocumentTime, EnglishTextsWhateverTheLocale)
{
    // std::tm counts years from 1900 and months from 0, so 111 and 1 mean February 2011. The
    // weekday is taken from tm_wday, here 1 for Monday.
    std::tm time{};
    time.tm_year = 111;
    time.tm_mon = 1;
    time.tm_mday = 7;
    time.tm_wday = 1;
    time.tm_hour = 9;
    time.tm_min = 23;
    time.tm_sec = 16;
    EXPECT_EQ(FormatMeasurementTime(time), "Mon Feb 07 09:23:16 2011");
    EXPECT_EQ(FormatTimeStamp(time), "2011-02-07 09-23-16");
    // A space and the 19 characters of a time stamp make 20.
    EXPECT_EQ(Narrow(CDocBase::MakeTimeStampSuffix()).size(), 20u);
    EXPECT_EQ(Narrow(CDocBase::MakeTimeStampSuffix()).front(), ' ');
}

TEST(DocBaseExtension, AppendedUnlessThePathEndsInIt)
{
    // The comparison is case-sensitive, so run.CSV gets a second extension, and an empty path
    // becomes the bare extension.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"C:\\data\\run", L"C:\\data\\run.csv"},
        {L"run.csv", L"run.csv"},
        {L"run.zl3", L"run.zl3.csv"},
        {L"run.CSV", L"run.CSV.csv"},
        {L"", L".csv"},
    };
    for (const auto& [path, expected] : cases) {
        CString text = path;
        CDocBase::EnsureExtension(text, L".csv");
        EXPECT_EQ(text, CString(expected)) << Narrow(path);
    }
}

// At the start of a measurement the document takes what describes it: the counter's identification, the
// time, and a copy of the settings that stays the document's when the capture's settings change.
TEST(DocBaseMeasurement, StartTakesIdentificationTimeAndSettingsCopy)
{
    // Static, so that the lambda below can reach it without a capture.
    static std::unique_ptr<CCaptureSettings> captureSettings;
    captureSettings = SettingsFrom("<id2 type='4' val='0.001' min='0' max='10' unit='s'/>");
    SetCaptureSettingsSource([]() -> const CCaptureSettings* { return captureSettings.get(); });
    RecordingGUI gui;
    SetGUI(&gui);
    ASSERT_NE(ConnectInstrument(CreateDemoConnection(), true), nullptr);

    TestDoc doc;
    doc.OnMeasurementStart();
    // Changed after the start: the document's copy must still give 0.001, not 2.
    captureSettings->GetParameter(MeasTime)->FromString("2");
    // Instrument, GUI and settings source go before the checks, so the values checked next must be
    // those the document stored. The GUI is also a local object that must not stay registered.
    DisconnectInstrument();
    SetGUI(nullptr);
    SetCaptureSettingsSource(nullptr);

    EXPECT_EQ(doc.GetIdn(), "KORVALIS, ZK-941, 000000, v0.00");
    EXPECT_TRUE(std::regex_match(doc.GetTime(), std::regex("[A-Z][a-z]{2} [A-Z][a-z]{2} \\d\\d \\d\\d:\\d\\d:\\d\\d \\d{4}")))
        << doc.GetTime();
    EXPECT_EQ(doc.GetDate(), "");
    const auto copy = doc.CloneCaptureSettings();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetParameter(MeasTime)->ToString(), "0.001");
    EXPECT_EQ(copy->GetInstrument(), nullptr);

    doc.OnMeasurementStart();  // offline, without a capture
    EXPECT_EQ(doc.GetIdn(), "");
    EXPECT_EQ(doc.CloneCaptureSettings(), nullptr);
    // A static would otherwise keep the settings until the program ends.
    captureSettings.reset();
}
