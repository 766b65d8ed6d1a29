#pragma once
// Stands in for the graph views until they arrive: shows the document's title and its sample count. Document
// notifications may come from a capture or calculation thread; the view then only asks for a repaint, which
// posts nothing and waits for nothing.
#include "framework/win32/View.h"

class CSummaryView : public CView {
public:
    void OnDraw(CDC* dc) override;
    void OnUpdate(IDocumentView* sender, LPARAM hint, void* object) override;
};
