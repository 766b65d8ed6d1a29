/*
 * Runs the deviation statistics on a range of a source series and puts the curve into the
 * document's own series. One base class does all the work: it reads the settings, copies the
 * samples, calls the kernel and names the result. The derived classes only choose the type name,
 * the document type, the statistic and the naming, and these four have to agree.
 */
#include "engine/documents/DeviationDocs.h"

#include <memory>

#include "engine/data/CData_DoubleTS.h"
#include "engine/documents/CalcSeries.h"
#include "engine/settings/ZelvaneIIISettings.h"

CDevDoc::CDevDoc(const CString& typeName, int docType, analysis::DeviationKind kind, analysis::Analysis names)
    : CDocCalc(typeName, docType), m_kind(kind), m_names(names)
{
    AddSeries(std::make_unique<CData_DoubleTS>());
}

void CDevDoc::ReadSettings()
{
    // Starts from the defaults, so that nothing of an earlier calculation carries over.
    m_settings = {};
    g_settings.ExchangeUint(ExactCalculationLimit, &m_settings.exactCalculationLimit, false, false);
    g_settings.ExchangeUint(StepDensity, &m_settings.stepDensity, false, false);
}

bool CDevDoc::Calculate(IData* source)
{
    const RangeSamples samples = CopyRange(*source, Range());
    // An empty range has no front or back; it passes 0 for both ends and leaves the verdict to the
    // kernel's status.
    const double xFirst = samples.x.empty() ? 0 : samples.x.front();
    const double xLast = samples.x.empty() ? 0 : samples.x.back();
    // The document is itself the caller: the kernel's cancel polls and progress reports come back
    // to it through this adapter.
    CallerControl control(*this);
    const analysis::CurveResult result =
        analysis::ComputeDeviationCurve(m_kind, samples.y, xFirst, xLast,
                                        analysis::IsFrequencyData(source->GetUnitY()), m_settings, control);
    // Appended before the status is looked at, so a cancelled run keeps the points that the kernel
    // returned.
    AppendCurve(*GetData(), result.points);
    switch (result.status) {
    case analysis::CalcStatus::Done:
    // A cancel counts as success here: it gives no message.
    case analysis::CalcStatus::Cancelled:
        return true;
    default:
        // Too few samples, no advancing x or a mean frequency of 0: no statistic to show.
        ReportFailure(L"Not enough data available. Can not calculate function");
        return false;
    }
}

void CDevDoc::SetResultNames(IData* source)
{
    // The result's names derive from those of the source, so the source must already carry its
    // own.
    SetNames(*GetData(), analysis::ResultNames(m_names, NamesOf(*source)));
}

CAdevDoc::CAdevDoc() : CAdevDoc(L"ADEV", DocTypeAdev, analysis::DeviationKind::Allan, analysis::Analysis::Adev) {}

CAdevDoc::CAdevDoc(const CString& typeName, int docType, analysis::DeviationKind kind, analysis::Analysis names)
    : CDevDoc(typeName, docType, kind, names)
{
}

CAdevOverlappedDoc::CAdevOverlappedDoc()
    : CAdevDoc(L"Overlapping ADEV", DocTypeOverlappingAdev, analysis::DeviationKind::OverlappingAllan,
               analysis::Analysis::OverlappingAdev)
{
}

CMadevDoc::CMadevDoc()
    : CDevDoc(L"MADEV", DocTypeMadev, analysis::DeviationKind::ModifiedAllan, analysis::Analysis::Madev)
{
}

CTdevDoc::CTdevDoc() : CDevDoc(L"TDEV", DocTypeTdev, analysis::DeviationKind::Time, analysis::Analysis::Tdev) {}
