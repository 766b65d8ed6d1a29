#pragma once
// The document of the burst capture: the frequency samples inside the bursts and what the capture derived
// from them, with the measuring time of its settings. The values are stored in the file header.
#include <vector>

#include "engine/documents/CDocBase.h"
#include "engine/documents/CaptureResults.h"

class CBurstDoc : public CDocBase {
public:
    CBurstDoc();
    void GetAnalysisCommands(std::vector<UINT>& commands) override;
    // Takes the results from the capture and the measuring time from the document's capture settings.
    void OnMeasurementEnd() override;
    // Adds the results and "PRI", the pulse repetition interval 1 / PRF (0 without a PRF), which is not read
    // back.
    void WriteDataXml(TiXmlElement& element) override;
    bool ReadDataXml(const TiXmlElement& element) override;

    BurstResult GetResult() const { return m_result; }
    double GetMeasTime() const { return m_measTime; }

private:
    BurstResult m_result;
    double m_measTime = 0;
};
