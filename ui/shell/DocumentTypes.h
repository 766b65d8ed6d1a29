#pragma once
// The program's 18 document types: one template per type, registered in a fixed order, and the operations
// that create, find and reuse documents of a type.
#include <vector>

class CDocBase;
class CDocTemplate;
class CDocument;
class CWinApp;

// One template per document type, handed to the application, in the order the open documents are listed.
void RegisterDocTypes(CWinApp& app);
// Forgets the templates (the application deletes them).
void ForgetDocTypes();

// The template of the type, or null for a type without one.
CDocTemplate* GetDocTemplate(int docType);
// A new, empty document of the type, opened visibly in its window; null on failure.
CDocBase* CreateDocOfType(int docType);
// Every open document, template by template in registration order.
std::vector<CDocument*> GetOpenDocuments();
// Whether the document is still open (a posted notification may name one that has gone meanwhile).
bool IsDocumentOpen(const CDocument* document);
