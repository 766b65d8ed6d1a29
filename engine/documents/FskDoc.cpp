/*
 * Keeps the carrier, clock and separation of an FSK signal in one result, filled from a finished
 * capture, from the attributes of a loaded file or by a calculation over a source series. The
 * calculation sets a flag that makes the end handler leave the result alone. The constructor adds
 * the series that later receives the folded readings, so a calculation can rely on it.
 */
#include "engine/documents/FskDoc.h"

#include <tinyxml.h>

#include <cmath>
#include <memory>

#include "engine/appservices/AppServices.h"
#include "engine/data/CData_DoubleTS.h"
#include "engine/documents/AnalysisCommandIds.h"
#include "engine/documents/DataAttributes.h"
#include "engine/documents/FskComputations.h"

CFskDoc::CFskDoc() : CDocCalc(L"FSK", DocTypeFsk)
{
    AddSeries(std::make_unique<CData_DoubleTS>());
}

void CFskDoc::GetAnalysisCommands(std::vector<UINT>& commands)
{
    commands = {ID_CALC_HISTOGRAM, ID_CALC_FFT};
}

void CFskDoc::OnMeasurementEnd()
{
    // Without capture results, or without an FSK result among them, m_result stays as it was.
    if (!m_calculated.load()) {
        if (const ICaptureResults* results = GetCurrentCaptureResults()) {
            if (const std::optional<FskResult> fsk = results->GetFskResult())
                m_result = *fsk;
        }
    }
    CDocBase::OnMeasurementEnd();
}

void CFskDoc::WriteDataXml(TiXmlElement& element)
{
    CDocBase::WriteDataXml(element);
    WriteDoubleAttribute(element, "FreqCarrier", m_result.carrierFrequency);
    WriteDoubleAttribute(element, "FreqClock", m_result.clockFrequency);
    WriteDoubleAttribute(element, "FreqSep", m_result.separation);
}

bool CFskDoc::ReadDataXml(const TiXmlElement& element)
{
    // Read into a local first, so that a failed attribute leaves m_result whole instead of half
    // replaced.
    FskResult fsk;
    if (!CDocBase::ReadDataXml(element) || !ReadDoubleAttribute(element, "FreqCarrier", fsk.carrierFrequency)
        || !ReadDoubleAttribute(element, "FreqClock", fsk.clockFrequency)
        || !ReadDoubleAttribute(element, "FreqSep", fsk.separation))
        return false;
    m_result = fsk;
    return true;
}

bool CFskDoc::Calculate(IData* source)
{
    // Set ahead of the early return below, so the flag holds even when no clock is found.
    m_calculated.store(true);
    if (IGUI* gui = GetGUI())
        gui->SetStatusText("Calculating...");
    FskEstimateCarrierAndClock(*source, m_result.carrierFrequency, m_result.clockFrequency);
    // The finite test is needed beside the comparison: NaN <= 0 is false, so NaN would pass as a
    // clock.
    const double clock = m_result.clockFrequency;
    // Without a clock there are no periods to measure or to fold onto.
    if (!std::isfinite(clock) || clock <= 0)
        return true;
    // Without a period across the carrier there is no separation: the one before stays.
    if (const double separation = FskComputeSeparation(*source, m_result.carrierFrequency, clock);
        std::isfinite(separation))
        m_result.separation = separation;
    // The views may be drawing the series while it is sorted.
    if (const DocWriteLock lock(*this); lock)
        FskFoldSeries(*source, *GetData(), clock);
    return true;
}

void CFskDoc::SetResultNames(IData* source)
{
    CDocCalc::SetResultNames(source);
    GetData()->SetUnitX("s");
    GetData()->SetUnitY("Hz");
}
