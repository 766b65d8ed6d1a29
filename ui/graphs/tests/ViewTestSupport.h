#pragma once
// What the tests of the graph views share: the capture settings a document takes at the start of its capture,
// a document shown in the view of its type, and waiting for the view's pictures.
#include <memory>

#include <tinyxml.h>

#include "engine/capturesettings/CaptureSettings.h"
#include "engine/documents/CDocBase.h"
#include "engine/settings/XmlFile.h"
#include "ui/graphs/ModeGraphViews.h"
#include "ui/graphs/tests/PumpUntil.h"

namespace graphs::testing {

// The settings a capture leaves in its document: a burst's measuring time of 0.8 ms; for the modulation
// domain 40 ms per division and a fixed y range of 9.999996 to 10.000004 MHz.
inline const CCaptureSettings& CaptureSettings()
{
    static const std::unique_ptr<CCaptureSettings> settings = [] {
        auto made = std::make_unique<CCaptureSettings>(nullptr);
        TiXmlDocument document;
        if (ParseXmlText("<Settings><id2 type='4' val='0.0008' min='0' max='10' unit='s'/>"
                         "<id1301 type='4' val='0.04' min='0.0001' max='100' unit='s'/>"
                         "<id1700 type='3' val='Off' enum='Off|On'/>"
                         "<id1701 type='4' val='10.000004e6' min='0' max='1e9' unit='Hz'/>"
                         "<id1702 type='4' val='9.999996e6' min='0' max='1e9' unit='Hz'/></Settings>",
                         document, XmlEncoding::Legacy))
            made->CreateParametersFromXml(*document.RootElement());
        return made;
    }();
    return *settings;
}

// The document in a new view of its type filling rect of host, initialised; null when it cannot be made. The
// view deletes itself with its window.
inline CGraphView* ShowInView(CDocBase& doc, int docType, CWnd& host, const CRect& rect)
{
    CGraphView* view = CreateGraphView(docType);
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    if (!view || !view->CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, &host, 1, &context))
        return nullptr;
    view->OnInitialUpdate();
    return view;
}

// Asks for a new picture of the view's graph (and its panorama, when shown) and waits for it.
inline bool WaitForPicture(CGraphView& view)
{
    testing_support::PumpMessages();
    CGraphWnd* graph = view.GetGraph();
    const uint64_t before = graph->CompletedPasses();
    graph->Update();
    if (!PumpUntil([&] { return graph->CompletedPasses() > before && graph->IsPictureReady(); }))
        return false;
    CGraphWnd* panorama = view.GetPanorama();
    return !panorama || !view.IsPanoramaVisible() || PumpUntil([&] { return panorama->IsPictureReady(); });
}

}
