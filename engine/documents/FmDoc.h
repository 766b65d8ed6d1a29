#pragma once
// The document of the FM capture: the captured frequency samples, the fitted modulation, and as second
// series the model curve drawn from the fit. Only the samples are stored in the file; the model is built
// again from the stored fit when the file is read.
#include <vector>

#include "engine/documents/CDocBase.h"
#include "engine/documents/CaptureResults.h"

class CFmDoc : public CDocBase {
public:
    CFmDoc();
    void GetAnalysisCommands(std::vector<UINT>& commands) override;
    // Takes the fit from the capture and builds the model curve anew.
    void OnMeasurementEnd() override;
    void OnDataLoaded() override;
    void WriteDataXml(TiXmlElement& element) override;
    bool ReadDataXml(const TiXmlElement& element) override;

    // 500 points of carrier + deviation x sin(2 pi x modulation x t + phase) over the time span of the
    // samples, replacing the previous curve (a continuous capture ends once per repetition). Nothing without
    // samples or without the second series.
    virtual void BuildModelCurve();

    FmResult GetResult() const { return m_result; }

private:
    FmResult m_result;
};
