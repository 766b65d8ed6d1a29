#pragma once
// Which document type each analysis command opens, and the open analysis that a command recomputes instead
// of opening another one.
#include <vector>

#include "engine/documents/AnalysisCommandIds.h"
#include "framework/core/WinTypes.h"

class CDocBase;
class CDocCalc;
class CDocument;

// The DocType the command opens; DocTypeNone for any other id.
int CommandToDocType(UINT command);

// The first of the open documents that is an analysis of the type computed from that very source document.
// Documents are told apart by identity, not by name (names repeat within a second), and the source is never
// its own analysis. Null when there is none.
CDocCalc* FindAnalysisDoc(const std::vector<CDocument*>& openDocuments, const CDocBase& source, int docType);
