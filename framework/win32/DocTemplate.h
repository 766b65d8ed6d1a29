#pragma once
// The multiple-document template: a document type whose documents each open in a child frame of the main
// frame with one view. The resource id names the document string, the child's icon and the menu and
// accelerators shown while one of its documents is active.
#include <functional>

#include "framework/core/FrameworkExport.h"
#include "framework/core/CDocTemplate.h"
#include "framework/win32/Win32.h"

class CFrameWnd;
class CView;

// A maker of new objects of a class, for the template's document, frame and view.
#define RUNTIME_CLASS(theClass) ([]() { return new theClass(); })

class ZLFW_API CMultiDocTemplate : public CDocTemplate {
public:
    using FrameFactory = std::function<CFrameWnd*()>;
    using ViewFactory = std::function<CView*()>;

    CMultiDocTemplate(UINT resourceId, DocumentFactory createDocument, FrameFactory createFrame,
                      ViewFactory createView);
    ~CMultiDocTemplate() override;

    UINT GetResourceId() const { return m_resourceId; }

    HMENU m_hMenuShared = nullptr;
    HACCEL m_hAccelTable = nullptr;

private:
    class Windows;
    UINT m_resourceId;
};
