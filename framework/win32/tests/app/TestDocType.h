#pragma once
// The test program's document type: a document that handles a command of its own, its view and its frame.
#include "framework/core/CDocument.h"
#include "framework/win32/MDIFrameWnd.h"
#include "framework/win32/View.h"

// Stores "ZLTEST <marks>" as UTF-16 text; a file that does not start so is refused.
class CTestDocument : public CDocument {
public:
    bool OnNewDocument() override;
    void Serialize(CArchive& archive) override;

    int m_marks = 0;  // document commands received, saved with the document

protected:
    void OnMarkDocument();
    DECLARE_MESSAGE_MAP()
};

class CTestView : public CView {
public:
    void OnDraw(CDC* dc) override;

protected:
    void OnMarkView();
    DECLARE_MESSAGE_MAP()
};

class CTestChildFrame : public CMDIChildWnd {};
