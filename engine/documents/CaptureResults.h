#pragma once
// The results that some capture modes leave beside the samples, which their documents copy when a
// measurement ends. The capture modes live above the documents, so the capture-mode manager registers the
// function that gives the current capture's results; a capture mode offers those it has.
#include <limits>
#include <optional>

struct FmResult {
    double modulationFrequency = 0;  // hertz
    double carrierFrequency = 0;     // hertz
    double deviation = 0;            // hertz
    double phase = 0;                // radians, of the modulation at x = 0
};

struct BurstResult {
    double averageFrequency = 0;                              // hertz
    double pulseRepetitionFrequency = 0;                      // hertz
    double burstLength = 0;                                   // seconds
    double largestGap = std::numeric_limits<double>::min();   // seconds
    bool backToBack = false;
};

struct FskResult {
    double carrierFrequency = 0;  // hertz
    double clockFrequency = 0;    // hertz
    double separation = 0;        // hertz
};

class ICaptureResults {
public:
    virtual std::optional<FmResult> GetFmResult() const { return std::nullopt; }
    virtual std::optional<BurstResult> GetBurstResult() const { return std::nullopt; }
    virtual std::optional<FskResult> GetFskResult() const { return std::nullopt; }
    // The modulation rate of the last modulation-domain trace, hertz.
    virtual std::optional<double> GetMdaRate() const { return std::nullopt; }

protected:
    ~ICaptureResults() = default;  // the capture owns itself
};

// Gives the results of the current capture, or null when there is none.
using CaptureResultsSource = const ICaptureResults* (*)();

// Registers the function (null removes it); safe from any thread.
void SetCaptureResultsSource(CaptureResultsSource source);
// The results of the current capture, or null.
const ICaptureResults* GetCurrentCaptureResults();
