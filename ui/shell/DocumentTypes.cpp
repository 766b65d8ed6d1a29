/*
 * Creates one template for each listed document type and keeps a map from type to template,
 * through which documents are created and found. RegisterDocTypes comes first: until then lookups
 * give null and the list of open documents is empty. The map holds bare pointers, so
 * ForgetDocTypes has to clear it before anything looks up a template the application has deleted.
 */
#include "ui/shell/DocumentTypes.h"

#include <algorithm>
#include <map>

#include "engine/documents/CDocBase.h"
#include "engine/documents/DocTemplateMatch.h"
#include "engine/documents/DocTypes.h"
#include "engine/documents/DocumentFactory.h"
#include "framework/win32/DocTemplate.h"
#include "framework/win32/WinApp.h"
#include "ui/ResourceIds.h"
#include "ui/graphs/ModeGraphViews.h"
#include "ui/shell/ChildFrame.h"

namespace {

// The registration order: measurements, then the analyses.
constexpr int kRegistrationOrder[] = {
    DocTypeSingleShot, DocTypeRepetitive, DocTypeWaveform, DocTypeMda,     DocTypeFm,   DocTypeFsk,
    DocTypeBurst,      DocTypeTie,        DocTypeSmooth,   DocTypeHistogram, DocTypeFft, DocTypeRtie,
    DocTypeAdev,       DocTypeOverlappingAdev, DocTypeMadev, DocTypeTdev,   DocTypeMtie, DocTypeMrtie,
};

// The map refers to the templates; the application owns them.
std::map<int, CDocTemplate*>& Templates()
{
    static std::map<int, CDocTemplate*> templates;
    return templates;
}

void RegisterDocType(CWinApp& app, int docType)
{
    auto* docTemplate = new CZLDocTemplate<CMultiDocTemplate>(
        docType, IDR_ZELVANETYPE,
        // The template takes the document over: the framework deletes its documents itself.
        [docType]() -> CDocument* { return CreateDocumentOfType(docType).release(); }, RUNTIME_CLASS(CChildFrame),
        [docType]() -> CView* { return CreateGraphView(docType); });
    Templates()[docType] = docTemplate;
    app.AddDocTemplate(docTemplate);
}

}

void RegisterDocTypes(CWinApp& app)
{
    for (int docType : kRegistrationOrder)
        RegisterDocType(app, docType);
}

void ForgetDocTypes()
{
    Templates().clear();
}

CDocTemplate* GetDocTemplate(int docType)
{
    // Uses find, since indexing the map would add a null entry for an unknown type.
    const auto found = Templates().find(docType);
    return found == Templates().end() ? nullptr : found->second;
}

CDocBase* CreateDocOfType(int docType)
{
    CDocTemplate* docTemplate = GetDocTemplate(docType);
    // The cast also turns a failed opening, or a document not derived from CDocBase, into null.
    return docTemplate ? dynamic_cast<CDocBase*>(docTemplate->OpenDocumentFile(CString(), true)) : nullptr;
}

std::vector<CDocument*> GetOpenDocuments()
{
    std::vector<CDocument*> documents;
    // Walks the fixed list because the map is sorted by type number, which need not be the
    // registration order. Types without a template are skipped.
    for (int docType : kRegistrationOrder)
        if (CDocTemplate* docTemplate = GetDocTemplate(docType))
            documents.insert(documents.end(), docTemplate->GetDocuments().begin(), docTemplate->GetDocuments().end());
    return documents;
}

bool IsDocumentOpen(const CDocument* document)
{
    // Only addresses are compared and the document is not read, so a pointer to one already
    // deleted can be passed.
    const std::vector<CDocument*> open = GetOpenDocuments();
    return std::find(open.begin(), open.end(), document) != open.end();
}
