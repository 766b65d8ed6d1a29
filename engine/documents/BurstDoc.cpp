/*
 * Keeps the results of a burst capture beside its frequency samples. At the end of a measurement
 * the values are fetched from the capture and its settings; on saving and loading they travel as
 * extra attributes of the Data element that the base class writes and reads.
 */
#include "engine/documents/BurstDoc.h"

#include <tinyxml.h>

#include <memory>

#include "engine/capturesettings/CaptureSettings.h"
#include "engine/data/CData_DoubleTS.h"
#include "engine/documents/AnalysisCommandIds.h"
#include "engine/documents/DataAttributes.h"
#include "engine/settings/XmlFile.h"

namespace {
constexpr int kMeasTimeId = 2;
}

CBurstDoc::CBurstDoc() : CDocBase(L"Burst", DocTypeBurst)
{
    AddSeries(std::make_unique<CData_DoubleTS>());
}

void CBurstDoc::GetAnalysisCommands(std::vector<UINT>& commands)
{
    commands = {ID_CALC_HISTOGRAM, ID_CALC_FFT};
}

void CBurstDoc::OnMeasurementEnd()
{
    // Without capture settings, or without a burst result below, the member keeps its former
    // value.
    if (std::unique_ptr<CCaptureSettings> settings = CloneCaptureSettings())
        settings->ExchangeDouble(kMeasTimeId, &m_measTime, false, false);
    if (const ICaptureResults* results = GetCurrentCaptureResults()) {
        if (const std::optional<BurstResult> burst = results->GetBurstResult())
            m_result = *burst;
    }
    // The base class notifies the views, so it is called last, when the new results are already in
    // place.
    CDocBase::OnMeasurementEnd();
}

void CBurstDoc::WriteDataXml(TiXmlElement& element)
{
    CDocBase::WriteDataXml(element);
    const double prf = m_result.pulseRepetitionFrequency;
    WriteDoubleAttribute(element, "AverageFrequency", m_result.averageFrequency);
    WriteDoubleAttribute(element, "PRF", prf);
    // A PRF of 1000 gives a PRI of 0.001; the test keeps a zero PRF from being divided by.
    WriteDoubleAttribute(element, "PRI", prf != 0 ? 1 / prf : 0);
    WriteDoubleAttribute(element, "BurstLength", m_result.burstLength);
    WriteDoubleAttribute(element, "MeasTime", m_measTime);
    WriteDoubleAttribute(element, "MaxDx", m_result.largestGap);
    element.SetAttribute("BtB", m_result.backToBack ? "1" : "0");
}

bool CBurstDoc::ReadDataXml(const TiXmlElement& element)
{
    // The values are collected in locals, so a missing attribute leaves the burst results held so
    // far unchanged.
    BurstResult burst;
    double measTime = 0;
    const std::string* backToBack = XmlAttribute(element, "BtB");
    if (!CDocBase::ReadDataXml(element) || !ReadDoubleAttribute(element, "AverageFrequency", burst.averageFrequency)
        || !ReadDoubleAttribute(element, "PRF", burst.pulseRepetitionFrequency)
        || !ReadDoubleAttribute(element, "BurstLength", burst.burstLength)
        || !ReadDoubleAttribute(element, "MeasTime", measTime)
        || !ReadDoubleAttribute(element, "MaxDx", burst.largestGap) || !backToBack)
        return false;
    burst.backToBack = *backToBack == "1";  // the text itself: "01" or " 1" is not what the program writes
    m_result = burst;
    m_measTime = measTime;
    return true;
}
