/*
 * Checks the texts a readout shows and the document that reports the end of a measurement. Live
 * values are framed by marks that change with the reading number, while signal values are spread
 * over the controls of two inputs. The document passes each end of measurement to the listener set
 * at that moment, possibly from another thread, so clearing the listener has to hold against a
 * running capture.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>

#include "engine/capture/ReadoutSignal.h"
#include "ui/ResourceIds.h"
#include "ui/dialogs/ReadoutDoc.h"
#include "ui/dialogs/ReadoutTexts.h"

using namespace dialogs;

namespace {

TEST(ReadoutTexts, LiveValueFramedByMarksThatCycleEverySevenReadings)
{
    constexpr double kNoValue = std::numeric_limits<double>::max();
    struct Case {
        int reading;
        double value;
        const char* unit;
        const char* expected;
    };
    // The number of marks on each side is the reading modulo 7: reading 6 has six, 7 and 14 have
    // none and keep just the spaces, 8 starts again with one. A missing value keeps its marks.
    const Case cases[] = {
        {1, 10e6, "Hz", "| 10 MHz |"},
        {2, 1.234567891e-6, "s", "|| 1.23457 us ||"},
        {6, -0.5, "V", "|||||| -500 mV ||||||"},
        {7, 10e6, "Hz", " 10 MHz "},
        {8, 10e6, "Hz", "| 10 MHz |"},
        {14, 42.0, "", " 42 "},
        {3, kNoValue, "Hz", "||| No data |||"},
        {7, kNoValue, "Hz", " No data "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LiveReadoutText(c.reading, c.value, c.unit), c.expected) << "reading " << c.reading;
}

TEST(ReadoutTexts, SignalValueNotMeasuredReadsNoSignal)
{
    EXPECT_EQ(SignalValueText(SignalReadoutValues::kNotMeasured, "s"), "No signal");
    EXPECT_EQ(SignalValueText(1e-7, "s"), "100 ns");
    // Up to 15 significant digits here, where the live text rounds to six.
    EXPECT_EQ(SignalValueText(1.0 / 3.0, "V"), "333.333333333333 mV");
    EXPECT_EQ(SignalValueText(0.0, "V"), "0 V");
}

TEST(ReadoutTexts, SignalFieldsTakeEachInputsValuesInTheirOwnFieldsAndUnits)
{
    SignalReadoutValues inputA;
    inputA.period = 1e-6;
    inputA.pulseWidth = 5e-7;
    inputA.minimum = -0.25;
    inputA.maximum = 0.75;
    inputA.peakToPeak = 1.0;
    // A default-constructed set holds -999 in each field, which reads as no signal.
    const SignalReadoutValues inputB;  // no signal: nothing measured
    struct Expected {
        int controlId;
        double value;
        const char* unit;
    };
    const Expected expected[] = {
        {IDC_SIGNAL_PERIOD_A, 1e-6, "s"},        {IDC_SIGNAL_PULSE_WIDTH_A, 5e-7, "s"},
        {IDC_SIGNAL_MINIMUM_A, -0.25, "V"},      {IDC_SIGNAL_MAXIMUM_A, 0.75, "V"},
        {IDC_SIGNAL_PEAK_TO_PEAK_A, 1.0, "V"},   {IDC_SIGNAL_PERIOD_B, -999.0, "s"},
        {IDC_SIGNAL_PULSE_WIDTH_B, -999.0, "s"}, {IDC_SIGNAL_MINIMUM_B, -999.0, "V"},
        {IDC_SIGNAL_MAXIMUM_B, -999.0, "V"},     {IDC_SIGNAL_PEAK_TO_PEAK_B, -999.0, "V"},
    };
    const auto fields = SignalFields(inputA, inputB);
    // Must stop the test on a mismatch, as the loop below indexes expected by the size of fields.
    ASSERT_EQ(fields.size(), std::size(expected));
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].controlId, expected[i].controlId) << i;
        EXPECT_EQ(fields[i].value, expected[i].value) << i;
        EXPECT_STREQ(fields[i].unit, expected[i].unit) << i;
    }
    for (size_t i = 5; i < fields.size(); ++i)
        EXPECT_EQ(SignalValueText(fields[i].value, fields[i].unit), "No signal");
}

class CountingListener : public IReadoutListener {
public:
    void ShowResults() override { calls.fetch_add(1); }
    // Atomic because the capture thread counts while the test thread reads.
    std::atomic<int> calls{0};
};

TEST(ReadoutDoc, TellsTheEndOfARunOnlyToTheListenerSetNow)
{
    CReadoutDoc doc;
    doc.OnMeasurementEnd();  // nobody listens yet
    CountingListener listener;
    doc.SetListener(&listener);
    doc.OnMeasurementEnd();
    EXPECT_EQ(listener.calls, 1);
    doc.SetListener(nullptr);
    doc.OnMeasurementEnd();
    EXPECT_EQ(listener.calls, 1);
}

TEST(ReadoutDoc, AClearedListenerHearsNothingMoreFromARunningCaptureThread)
{
    CReadoutDoc doc;
    CountingListener listener;
    doc.SetListener(&listener);
    std::atomic<bool> stop{false};
    std::thread captureThread([&] {
        while (!stop.load())
            doc.OnMeasurementEnd();
    });
    // Wait for a first call, so that the listener is cleared while the thread is really reporting.
    while (listener.calls.load() == 0)
        std::this_thread::yield();
    // Once this returns no call may still be under way, which makes the count read next final. A
    // late call would raise it during the yields below.
    doc.SetListener(nullptr);
    const int heard = listener.calls.load();
    for (int i = 0; i < 1000; ++i)
        std::this_thread::yield();
    stop.store(true);
    // Joined before the document and listener, which the thread uses, go out of scope.
    captureThread.join();
    EXPECT_EQ(listener.calls.load(), heard);
}

TEST(ReadoutDoc, IsAnIdleDocumentWithOneSeriesAndLocksAtOnce)
{
    CReadoutDoc doc;
    ASSERT_NE(doc.GetData(), nullptr);
    EXPECT_TRUE(doc.GetDataList().empty());
    EXPECT_FALSE(doc.HasData());
    EXPECT_FALSE(doc.HasDataToShow());
    EXPECT_FALSE(doc.IsBusy());
    // Setting the busy flag has no effect on this document.
    doc.SetBusy(true);
    EXPECT_FALSE(doc.IsBusy());
    EXPECT_FALSE(doc.IsCalculated());
    EXPECT_EQ(doc.GetProgress(), 0.0);
    EXPECT_TRUE(doc.LockWrite(0));
    // Granted although the write lock just taken was not released.
    EXPECT_TRUE(doc.LockRead());
}

}
