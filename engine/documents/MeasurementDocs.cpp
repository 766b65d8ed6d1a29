/*
 * Gives each capture mode's document its one starting series, its list of analyses and its rule
 * for drawing a running capture. The constructors add the series, and the other methods use it
 * through GetData without creating it. Where the end of a capture has to reorder or remove data,
 * that happens under the write lock and before the base class handles the end.
 */
#include "engine/documents/MeasurementDocs.h"

#include <memory>
#include <string>

#include "engine/data/CData_DoubleTS.h"
#include "engine/documents/AnalysisCommandIds.h"
#include "engine/documents/CaptureResults.h"

namespace {

// Unlike HasData, this does not ask whether the data are complete, which is what lets a running
// capture show. GetData gives null for an empty list, hence the first test.
bool FirstSeriesHasSamples(IDoc& doc)
{
    const IData* series = doc.GetData();
    return series && series->GetCount() > 0;
}

// The measurement functions whose samples are phase or frequency data.
bool IsDeviationFunction(const std::string& name)
{
    // An unnamed series counts as a match here and in the time-error test, so it is offered every
    // analysis.
    return name.empty() || name == "TIE" || name == "Frequency" || name == "Frequency BtB" || name == "Time Interval";
}

bool IsTimeErrorFunction(const std::string& name)
{
    return name.empty() || name == "TIE";
}

}

// --- single shot --------------------------------------------------------------------------------------------

CSingleShotDoc::CSingleShotDoc() : CDocBase(L"SingleShot", DocTypeSingleShot)
{
    AddSeries(std::make_unique<CData_DoubleTS>());
}

void CSingleShotDoc::GetAnalysisCommands(std::vector<UINT>& commands)
{
    commands = {ID_CALC_SMOOTH, ID_CALC_HISTOGRAM, ID_CALC_FFT};
    const std::string function = GetData()->GetName();
    // The two tests build on each other: "Frequency" adds only the three deviations, "TIE" adds
    // these and the four time-error analyses, and any name outside both lists keeps the basic
    // three.
    if (IsDeviationFunction(function))
        commands.insert(commands.end(), {ID_CALC_ADEV, ID_CALC_OADEV, ID_CALC_MADEV});
    if (IsTimeErrorFunction(function))
        commands.insert(commands.end(), {ID_CALC_TDEV, ID_CALC_RTIE, ID_CALC_MTIE, ID_CALC_MRTIE});
}

bool CSingleShotDoc::HasDataToShow()
{
    return FirstSeriesHasSamples(*this);
}

// --- repetitive ---------------------------------------------------------------------------------------------

CRepetitiveDoc::CRepetitiveDoc() : CDocBase(L"Repetitive", DocTypeRepetitive)
{
    AddSeries(std::make_unique<CData_DoubleTS>());
}

void CRepetitiveDoc::GetAnalysisCommands(std::vector<UINT>& commands)
{
    commands = {ID_CALC_SMOOTH, ID_CALC_HISTOGRAM, ID_CALC_FFT};
}

bool CRepetitiveDoc::HasDataToShow()
{
    return FirstSeriesHasSamples(*this);
}

// --- waveform -----------------------------------------------------------------------------------------------

CWaveFormDoc::CWaveFormDoc() : CDocBase(L"Waveform", DocTypeWaveform)
{
    AddSeries(std::make_unique<CData_DoubleTS>());
}

void CWaveFormDoc::GetAnalysisCommands(std::vector<UINT>& commands)
{
    commands = {ID_CALC_HISTOGRAM, ID_CALC_FFT};
}

bool CWaveFormDoc::HasDataToShow()
{
    return FirstSeriesHasSamples(*this);
}

void CWaveFormDoc::OnMeasurementStart()
{
    IData* series = GetData();
    series->SetName("Voltage");
    series->SetUnitX("s");
    series->SetUnitY("V");
    CDocBase::OnMeasurementStart();
}

void CWaveFormDoc::OnMeasurementEnd()
{
    // The lock lasts only for this if statement, so it is released before the base class runs. If
    // it is not obtained, the samples stay in the order they arrived.
    if (const DocWriteLock lock(*this); lock)
        GetData()->SortByX();
    CDocBase::OnMeasurementEnd();
}

// --- modulation domain --------------------------------------------------------------------------------------

CMDAdoc::CMDAdoc() : CDocBase(L"MDA", DocTypeMda)
{
    AddSeries(std::make_unique<CData_DoubleTS>());
}

void CMDAdoc::GetAnalysisCommands(std::vector<UINT>& commands)
{
    commands = {ID_CALC_SMOOTH, ID_CALC_HISTOGRAM, ID_CALC_FFT};
}

bool CMDAdoc::HasDataToShow()
{
    // With a single series this falls back to HasData, so a first trace appears only once it is
    // complete.
    return GetDataList().size() > 1 || HasData();
}

void CMDAdoc::OnMeasurementEnd()
{
    // The lock comes first in the condition because the list and the count are read under it.
    // After the removal the next trace moves to position 0 and becomes what GetData returns.
    if (const DocWriteLock lock(*this); lock && GetDataList().size() > 1 && GetData()->GetCount() == 0)
        RemoveData(0);
    // A capture that reports no rate leaves the previous one in place.
    if (const ICaptureResults* results = GetCurrentCaptureResults()) {
        if (const std::optional<double> rate = results->GetMdaRate())
            m_rate.store(*rate);
    }
    SetDataComplete(true);
    CDocBase::OnMeasurementEnd();
}

// Empty on purpose: a change notice during the capture stops here.
void CMDAdoc::OnDataChanged() {}

double CMDAdoc::GetRate()
{
    return m_rate.load();
}

// --- time interval error ------------------------------------------------------------------------------------

CTieDoc::CTieDoc() : CDocBase(L"TIE", DocTypeTie)
{
    AddSeries(std::make_unique<CData_DoubleTS>());
}

void CTieDoc::GetAnalysisCommands(std::vector<UINT>& commands)
{
    // A fixed list that does not depend on the name of the series, unlike the single shot's.
    commands = {ID_CALC_FFT,  ID_CALC_MRTIE, ID_CALC_MTIE, ID_CALC_RTIE,
                ID_CALC_MADEV, ID_CALC_ADEV, ID_CALC_OADEV, ID_CALC_TDEV};
}

bool CTieDoc::HasDataToShow()
{
    return FirstSeriesHasSamples(*this);
}
