#include "engine/documents/DocumentFactory.h"

#include "engine/documents/AnalysisDocs.h"
#include "engine/documents/BurstDoc.h"
#include "engine/documents/DeviationDocs.h"
#include "engine/documents/FmDoc.h"
#include "engine/documents/FskDoc.h"
#include "engine/documents/MeasurementDocs.h"

CDocBase* CreateDocumentOfType(int docType)
{
    switch (docType) {
    case DocTypeSingleShot:
        return new CSingleShotDoc;
    case DocTypeRepetitive:
        return new CRepetitiveDoc;
    case DocTypeWaveform:
        return new CWaveFormDoc;
    case DocTypeMda:
        return new CMDAdoc;
    case DocTypeFm:
        return new CFmDoc;
    case DocTypeBurst:
        return new CBurstDoc;
    case DocTypeTie:
        return new CTieDoc;
    case DocTypeFsk:
        return new CFskDoc;
    case DocTypeSmooth:
        return new CSmoothDoc;
    case DocTypeFft:
        return new CFftDoc;
    case DocTypeHistogram:
        return new CHistDoc;
    case DocTypeAdev:
        return new CAdevDoc;
    case DocTypeMadev:
        return new CMadevDoc;
    case DocTypeTdev:
        return new CTdevDoc;
    case DocTypeRtie:
        return new CRtieDoc;
    case DocTypeMtie:
        return new CMtieDoc;
    case DocTypeMrtie:
        return new CMrtieDoc;
    case DocTypeOverlappingAdev:
        return new CAdevOverlappedDoc;
    default:
        return nullptr;
    }
}
