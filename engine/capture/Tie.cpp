/*
 * Computes interval errors from streamed records in two phases. PrepareMode clears the reference
 * and the nominal and has to run before Capture, which reads the flags and the sample count it
 * leaves. FetchStreaming picks the series each reply is decoded into: the raw one while the
 * converter has no nominal, the target afterwards. ProcessSample either estimates from the raw
 * series or replaces the value by its error, and m_collectingRaw keeps that choice in step with
 * the series.
 */
#include "engine/capture/Tie.h"

#include <algorithm>
#include <memory>

#include "engine/capture/CaptureStatus.h"
#include "engine/documents/IDoc.h"
#include "engine/instruments/Instrument.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "framework/core/NumberText.h"

namespace {

constexpr double kEstimateSpanS = 1.0;  // the raw records that give the nominal span this much

}

CTIE::CTIE(CInstrument* instrument)
    : CCapture("TIE", instrument, std::make_unique<CCaptureSettings>(instrument))
{
}

CTIE::~CTIE()
{
    // The thread has to end while this class's members and overrides still exist; by the time the
    // base destructor runs they are gone.
    EndCaptureThread();
}

void CTIE::SetupData()
{
    if (IData* target = GetTarget()) {
        target->SetName("TIE");
        target->SetUnitX("s");
        target->SetUnitY("s");
    }
}

void CTIE::PrepareMode()
{
    CCaptureSettings& settings = *GetSettings();
    m_autoNominal = false;
    settings.ExchangeBool(TieAutoNominal, &m_autoNominal, false, false);
    double nominal = 0.0;
    settings.ExchangeDouble(TieNominalFrequency, &nominal, false, false);
    m_sampleCount = 0;
    settings.ExchangeUint(SampleCount, &m_sampleCount, false, false);
    m_haveReference = false;
    // Forget comes before SetNominal, so a refused frequency leaves the converter without a
    // nominal, which Capture tests. It also drops the reference, so m_haveReference has to be
    // cleared with it.
    m_converter.Forget();
    if (!m_autoNominal && !m_converter.SetNominal(nominal))
        capture::ShowStatus("The nominal frequency " + numtext::FormatG(nominal) + " Hz is out of range");
}

bool CTIE::Capture()
{
    m_raw.Clear();
    m_raw.SetTimeScale(GetInstrument()->GetTimeResolution());
    m_collectingRaw = !m_converter.HasNominal();
    // A fixed nominal that has no exact form gives no errors: nothing is measured.
    if (!m_autoNominal && !m_converter.HasNominal())
        return false;
    GetSettings()->ApplyAllToInstrument();
    return Acquire(m_sampleCount, GetTarget(), true);
}

void CTIE::ProcessSample(int64_t elapsedTicks, double* value)
{
    if (!m_haveReference) {
        m_converter.SetReference(*value);
        m_haveReference = true;
    }
    if (m_collectingRaw) {
        const unsigned count = m_raw.GetCount();
        // An estimate made inside a block does not end collecting: the rest of that block still
        // goes to the raw series, and every further record repeats the estimate over a longer
        // span.
        if (count > 0 && m_raw.GetX(count - 1) > kEstimateSpanS)
            EstimateNominalFrequency();
        return;
    }
    *value = ComputeTie(elapsedTicks, *value);
}

bool CTIE::EstimateNominalFrequency()
{
    const unsigned count = m_raw.GetCount();
    if (count < 2)
        return false;
    const double span = m_raw.GetX(count - 1);
    if (!(span > 0.0))
        return false;
    // The advance of the event value over the last record's time: from 0 to 20000000 at 2 s gives
    // 1e7 Hz.
    return m_converter.SetNominal((m_raw.GetY(count - 1) - m_raw.GetY(0)) / span);
}

void CTIE::ConvertRawSamples(IData& target)
{
    m_converter.ConvertAll(m_raw, target);
    m_raw.Clear();
}

void CTIE::FlushRawSamples(IData& target)
{
    if (!m_raw.HasSamples())
        return;
    if (!m_converter.HasNominal() && !EstimateNominalFrequency()) {
        capture::ShowStatus("No nominal frequency can be estimated from the event counts");
        m_raw.Clear();
        return;
    }
    ConvertRawSamples(target);
    GetCaller()->OnDataChanged();
}

bool CTIE::FetchStreaming(unsigned count, IData* data)
{
    CInstrument& instrument = *GetInstrument();
    data->SetTimeScale(instrument.GetTimeResolution());
    instrument.Send((":FORMat:SMAX " + numtext::FormatUint(GetMaxBlock())).c_str());
    capture::ShowStatus("Fetching data...");
    capture::ShowProgress(count);
    unsigned received = 0;
    bool stopped = false;
    while (!IsStopRequested() && received < count) {
        instrument.Send(":FETCh:ARR? MAX");
        if (!WaitForMeasurement(std::min(count - received, GetMaxBlock()))) {
            stopped = true;
            break;
        }
        char* reply = nullptr;
        unsigned length = 0;
        if (!instrument.Read(&reply, &length))
            break;
        // Decided once per reply, so no block is split between the two series. The first block
        // after the nominal is known converts the waiting records before it is decoded, which
        // keeps the target in order of arrival.
        m_collectingRaw = !m_converter.HasNominal();
        IData* into = data;
        if (m_collectingRaw)
            into = &m_raw;
        else if (m_raw.HasSamples())
            ConvertRawSamples(*data);
        const int decoded = instrument.DecodeBlock(reply, length, into, this);
        GetCaller()->OnDataChanged();
        // A reply without a single record would repeat for ever.
        if (decoded <= 0)
            break;
        received += static_cast<unsigned>(decoded);
        capture::SetProgressPos(received);
    }
    // Reached from every exit of the loop, also a failed wait or read, so records still waiting
    // are not lost. The estimate may then rest on less than a second of data.
    FlushRawSamples(*data);
    capture::HideProgress();
    if (stopped)
        return false;
    instrument.Query("*SRE 0; *ESR?", nullptr, nullptr);
    instrument.Query("*STB?", nullptr, nullptr);
    return true;
}
