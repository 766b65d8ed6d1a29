#pragma once
// Makes the document class of a DocType, as the document templates make their documents.
class CDocBase;

// A new, empty document of the type (owned by the caller), or null for an id without a document class.
CDocBase* CreateDocumentOfType(int docType);
