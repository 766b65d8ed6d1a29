/*
 * Maps a document type id to a new document of the matching class. Each class takes no arguments
 * and passes its own type id to its base, so the id appears both here and in the class, and the
 * two must agree. A new document type needs a case here as well as its DocType value.
 */
#include "engine/documents/DocumentFactory.h"

#include "engine/documents/AnalysisDocs.h"
#include "engine/documents/BurstDoc.h"
#include "engine/documents/DeviationDocs.h"
#include "engine/documents/FmDoc.h"
#include "engine/documents/FskDoc.h"
#include "engine/documents/MeasurementDocs.h"

std::unique_ptr<CDocBase> CreateDocumentOfType(int docType)
{
    // The ids are also what native files store as "MeasMode", so renumbering them would make
    // existing files open as another type.
    switch (docType) {
    case DocTypeSingleShot:
        return std::make_unique<CSingleShotDoc>();
    case DocTypeRepetitive:
        return std::make_unique<CRepetitiveDoc>();
    case DocTypeWaveform:
        return std::make_unique<CWaveFormDoc>();
    case DocTypeMda:
        return std::make_unique<CMDAdoc>();
    case DocTypeFm:
        return std::make_unique<CFmDoc>();
    case DocTypeBurst:
        return std::make_unique<CBurstDoc>();
    case DocTypeTie:
        return std::make_unique<CTieDoc>();
    case DocTypeFsk:
        return std::make_unique<CFskDoc>();
    case DocTypeSmooth:
        return std::make_unique<CSmoothDoc>();
    case DocTypeFft:
        return std::make_unique<CFftDoc>();
    case DocTypeHistogram:
        return std::make_unique<CHistDoc>();
    case DocTypeAdev:
        return std::make_unique<CAdevDoc>();
    case DocTypeMadev:
        return std::make_unique<CMadevDoc>();
    case DocTypeTdev:
        return std::make_unique<CTdevDoc>();
    case DocTypeRtie:
        return std::make_unique<CRtieDoc>();
    case DocTypeMtie:
        return std::make_unique<CMtieDoc>();
    case DocTypeMrtie:
        return std::make_unique<CMrtieDoc>();
    case DocTypeOverlappingAdev:
        return std::make_unique<CAdevOverlappedDoc>();
    // DocTypeNone (20), the unused ids 3 and 4 and any number outside the enum end here, so the
    // caller has to test for null.
    default:
        return nullptr;
    }
}
