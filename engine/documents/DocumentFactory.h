#pragma once
// Makes the document class of a DocType, as the document templates make their documents.
#include <memory>

#include "engine/documents/CDocBase.h"

// A new, empty document of the type, or null for an id without a document class. A document template hands
// the document over to the framework, which deletes it when it closes (m_bAutoDelete).
std::unique_ptr<CDocBase> CreateDocumentOfType(int docType);
