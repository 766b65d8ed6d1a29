/*
 * Keeps the fit of a frequency modulation and draws the fitted sine as a second series beside the
 * samples. The fit arrives either from the capture at the end of a measurement or from the file
 * header, and both ways lead through BuildModelCurve before the base class handles the event. The
 * four fit values are written to and read from the header under the same attribute names.
 */
#include "engine/documents/FmDoc.h"

#include <tinyxml.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/data/CData_DoubleTS.h"
#include "engine/documents/AnalysisCommandIds.h"
#include "engine/documents/DataAttributes.h"

namespace {
// Tied to the factor 0.002 (1/500) in BuildModelCurve: change both together.
constexpr int kModelPoints = 500;
}

CFmDoc::CFmDoc() : CDocBase(L"FM", DocTypeFm)
{
    // The order matters: BuildModelCurve takes series 0 as the samples and series 1 as the model.
    AddSeries(std::make_unique<CData_DoubleTS>());
    AddSeries(std::make_unique<CData_DoubleTS>());
}

void CFmDoc::GetAnalysisCommands(std::vector<UINT>& commands)
{
    commands = {ID_CALC_SMOOTH, ID_CALC_HISTOGRAM, ID_CALC_FFT};
}

void CFmDoc::OnMeasurementEnd()
{
    if (const ICaptureResults* results = GetCurrentCaptureResults()) {
        // Without a new fit the previous one stays, and the curve is drawn from it.
        if (const std::optional<FmResult> fit = results->GetFmResult())
            m_result = *fit;
    }
    // Built before the base class call, so the curve is in place when the base class handles the
    // end. The write lock is released again by then.
    BuildModelCurve();
    CDocBase::OnMeasurementEnd();
}

void CFmDoc::OnDataLoaded()
{
    BuildModelCurve();
    CDocBase::OnDataLoaded();
}

void CFmDoc::BuildModelCurve()
{
    const DataList& series = GetDataList();
    if (series.size() < 2)
        return;
    const DocWriteLock lock(*this);
    if (!lock)
        return;
    IData* samples = series[0];
    IData* model = series[1];
    // Cleared even when there are no samples, so no old curve remains.
    model->Clear();
    if (samples->GetCount() > 0) {
        // A span of 10 s gives steps of 0.02 s; the last of the 500 points lies 499 steps from the
        // first, at 9.98 s.
        const double step = (samples->GetXMax() - samples->GetXMin()) * 0.002;
        const double w = 2 * std::numbers::pi * m_result.modulationFrequency;
        for (int i = 0; i < kModelPoints; ++i) {
            const double t = i * step;
            // y comes first, then x. The sine swings by the deviation to either side of the
            // carrier: 1000 Hz with a deviation of 50 Hz runs between 950 and 1050 Hz.
            model->Add(m_result.deviation * std::sin(w * t + m_result.phase) + m_result.carrierFrequency, t);
        }
    }
}

void CFmDoc::WriteDataXml(TiXmlElement& element)
{
    CDocBase::WriteDataXml(element);
    WriteDoubleAttribute(element, "FreqCarrier", m_result.carrierFrequency);
    WriteDoubleAttribute(element, "FreqModulation", m_result.modulationFrequency);
    WriteDoubleAttribute(element, "FreqDeviation", m_result.deviation);
    WriteDoubleAttribute(element, "Phase", m_result.phase);
}

bool CFmDoc::ReadDataXml(const TiXmlElement& element)
{
    // Read into a local, so a missing or malformed attribute leaves the present fit whole instead
    // of half replaced.
    FmResult fit;
    if (!CDocBase::ReadDataXml(element) || !ReadDoubleAttribute(element, "FreqCarrier", fit.carrierFrequency)
        || !ReadDoubleAttribute(element, "FreqModulation", fit.modulationFrequency)
        || !ReadDoubleAttribute(element, "FreqDeviation", fit.deviation)
        || !ReadDoubleAttribute(element, "Phase", fit.phase))
        return false;
    m_result = fit;
    return true;
}
