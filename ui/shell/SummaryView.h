#pragma once
// Stands in for the graph views until they arrive: shows the document's title and its sample count. Document
// notifications may come from a capture or calculation thread; the view then only posts itself a message, and
// the repaint happens when the user-interface thread takes it.
#include "framework/win32/View.h"

class CSummaryView : public CView {
public:
    void OnDraw(CDC* dc) override;
    void OnUpdate(IDocumentView* sender, LPARAM hint, void* object) override;

protected:
    LRESULT OnDocumentChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
