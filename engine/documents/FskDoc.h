#pragma once
// The document of the FSK capture: the readings folded onto two clock periods, with carrier, clock and
// separation. It is a calculated document as well: bound to a source series, it finds the same values in
// that series and folds it (the whole series, whatever the range). A captured one keeps the source mode
// DocTypeNone and stays modified at the end of the capture, like every measurement.
#include <atomic>
#include <vector>

#include "engine/documents/CDocCalc.h"
#include "engine/documents/CaptureResults.h"

class CFskDoc : public CDocCalc {
public:
    CFskDoc();
    void GetAnalysisCommands(std::vector<UINT>& commands) override;
    // A captured document takes the capture's values; a computed one keeps its own.
    void OnMeasurementEnd() override;
    // The values, without the source mode of the other calculated documents.
    void WriteDataXml(TiXmlElement& element) override;
    bool ReadDataXml(const TiXmlElement& element) override;
    bool Calculate(IData* source) override;
    // The source's name, in "s" and "Hz".
    void SetResultNames(IData* source) override;

    FskResult GetResult() const { return m_result; }

private:
    FskResult m_result;
    std::atomic<bool> m_calculated{false};
};
