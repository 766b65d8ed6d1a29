/*
 * Turns a menu command into the document type it opens and looks through the open documents for an
 * analysis of that type bound to a given source. The result of the first function serves as the
 * docType argument of the second.
 */
#include "engine/documents/AnalysisCommands.h"

#include "engine/documents/CDocCalc.h"
#include "engine/documents/DocTypes.h"

int CommandToDocType(UINT command)
{
    switch (command) {
    case ID_CALC_SMOOTH:
        return DocTypeSmooth;
    case ID_CALC_FFT:
        return DocTypeFft;
    case ID_CALC_HISTOGRAM:
        return DocTypeHistogram;
    case ID_CALC_RTIE:
        return DocTypeRtie;
    case ID_CALC_ADEV:
        return DocTypeAdev;
    case ID_CALC_TDEV:
        return DocTypeTdev;
    case ID_CALC_MADEV:
        return DocTypeMadev;
    case ID_CALC_MTIE:
        return DocTypeMtie;
    case ID_CALC_MRTIE:
        return DocTypeMrtie;
    case ID_CALC_FSK:
        return DocTypeFsk;
    case ID_CALC_OADEV:
        return DocTypeOverlappingAdev;
    default:
        return DocTypeNone;
    }
}

CDocCalc* FindAnalysisDoc(const std::vector<CDocument*>& openDocuments, const CDocBase& source, int docType)
{
    for (CDocument* document : openDocuments) {
        auto* analysis = dynamic_cast<CDocCalc*>(document);
        // The cast gives null for documents that are no analyses, so the null test has to come
        // before the other conditions.
        if (analysis && analysis != &source && analysis->GetDocType() == docType && analysis->IsBoundTo(source))
            return analysis;
    }
    return nullptr;
}
