#pragma once
// The signal generator on the simulated counter's bench. Besides the plain carrier of the signal model, it can
// feed the counter a carrier with sinusoidal frequency modulation (a slow one that a modulation-domain trace
// shows, and a fast one for the FM analysis), two-level frequency keying, or bursts of carrier with gaps
// between them. Frequency and period readings of these signals are averages over the counter's gate (its
// aperture), and the readings are stamped with the time the gate opened, so back-to-back readings lie one
// gate apart; readings that run into a gap between bursts end with the first cycle of the next burst.
//
// The generator is one for the whole bench (process); the program sets it to suit the capture mode.
#include "engine/lib488/demo/DemoSignalModel.h"

#include <cstddef>
#include <cstdint>
#include <string>

enum class DemoBenchSignal {
    Carrier,              // the signal model's own carrier; the bench adds nothing
    SlowModulation,       // sinusoidal FM at kSlowModulation
    FastModulation,       // sinusoidal FM at kFastModulation
    FrequencyKeying,      // kKeying
    Bursts,               // kBursts
};

void SetDemoBenchSignal(DemoBenchSignal signal);
DemoBenchSignal GetDemoBenchSignal();

struct DemoModulation {
    double carrierHz;
    double deviationHz;
    double rateHz;
};

struct DemoKeying {
    double carrierHz;
    double separationHz;  // between the two frequencies
    double clockHz;       // the keying alternates high and low once per clock period
};

struct DemoBurstTrain {
    double carrierHz;
    double lengthS;
    double repetitionHz;
};

class CDemoBench {
public:
    static constexpr DemoModulation kSlowModulation{10e6, 500e3, 25.0};
    static constexpr DemoModulation kFastModulation{10e6, 100e3, 10e3};
    static constexpr DemoKeying kKeying{10e6, 1e6, 10e3};
    static constexpr DemoBurstTrain kBursts{10e6, 100e-6, 1e3};
    static constexpr double kMinimumGateS = 20e-9;
    static constexpr double kDefaultGateS = 10e-3;  // after power-on or "*RST"
    static constexpr double kPhaseNoiseS = 2e-12;    // white phase noise of the generator, rms

    // The noise comes from the counter's signal model, so that one seed gives the whole run.
    explicit CDemoBench(CDemoSignalModel& noise) : m_noise(noise) {}

    // True when the bench's signal gives the reading of the function (frequency and period on a signal of
    // its own); otherwise the signal model answers.
    static bool Answers(DemoFunction function);
    // The gate of an ":ACQ:APER" setting: "MIN", a number of seconds, or the default when it holds neither.
    static double GateOf(const std::string& aperture);

    // One reading of the function, taken when the next burst begins (the counter arms on its first cycle).
    double Single(DemoFunction function, double gateS);
    // A packed block of count back-to-back readings, going on from the last one.
    std::string Block(size_t count, DemoFunction function, double gateS);

private:
    struct Reading {
        double value;
        int64_t startPs;
    };

    // The reading of the gate that opens now; the clock moves on to where the next one opens.
    Reading Next(DemoFunction function, int64_t gatePs);

    CDemoSignalModel& m_noise;
    int64_t m_nowPs = 0;  // the bench's clock, continuous across every reading
};
