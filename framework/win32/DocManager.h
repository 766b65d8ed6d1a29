#pragma once
// The application's document templates and the operations over all of them: opening a file with the template
// that rates it best (or bringing up the window of the document that already has it open), the save questions
// before the program ends, and closing every document.
#include <memory>
#include <vector>

#include "framework/core/FrameworkExport.h"
#include "framework/core/CString.h"

class CDocTemplate;
class CDocument;

class ZLFW_API CDocManager {
public:
    CDocManager() = default;
    ~CDocManager();
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    void AddDocTemplate(CDocTemplate* docTemplate);  // takes ownership
    const std::vector<CDocTemplate*>& GetTemplates() const { return m_templates; }

    // Opens pathName (made a full path) with the best template and adds it to the recent files; a file that is
    // open already only has its window activated. Null when no template takes the file or it cannot be loaded
    // (both reported in a message box).
    CDocument* OpenDocumentFile(const CString& pathName);
    // Asks to save every modified document; false as soon as the user cancels (or a save fails).
    bool SaveAllModified();
    void CloseAllDocuments();
    int GetOpenDocumentCount() const;

private:
    std::vector<CDocTemplate*> m_templates;
};

// Brings the first window that shows document to the front; false when it has none.
ZLFW_API bool ActivateDocumentWindow(CDocument* document);
