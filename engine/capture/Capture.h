#pragma once
// The framework of every capture mode. A capture owns its mode's capture settings and runs one measurement on
// a thread of its own: it configures the counter, waits for the counter to finish by service request, fetches
// the results as packed blocks and decodes them into the first series of the document that asked for the run,
// repeating while continuous capture is on. Each mode derives from it and supplies the measurement itself
// (Capture), plus a few other steps where it needs to.
//
// The thread is the capture's own: Start refuses while a run is under way and otherwise lets a previous thread
// end first, so the caller and the target of a run never change under its thread. Start claims the counter
// for the run (CounterLock): while the run lasts no other thread talks to it, a stop makes the run's later
// bus calls fail at once, and a disconnection stops the run and waits for it before the counter goes. The
// document is busy from the moment Start accepts it until the thread lets it go.
//
// A run works on its own copy of the settings, taken by Start: an edit made meanwhile changes the user's
// settings (the counter, claimed by the run, refuses its command) and takes effect with the next run, which
// sends every setting again. What a mode derives during the run goes into its copy and is handed back to the
// user's settings on the user-interface thread, which alone touches them while the run lasts. Every
// most-derived mode class
// calls EndCaptureThread first thing in its destructor, so that the thread never calls into a part of the
// object that is already gone.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "engine/capture/ICapture.h"
#include "engine/instruments/InstrumentRef.h"
#include "engine/os/Event.h"
#include "engine/os/Thread.h"

class CSettingsTyped;
class IData;

class CCapture : public ICapture {
public:
    static constexpr unsigned kPollMs = 100;        // service requests are polled this often
    static constexpr unsigned kNoTimeout = 0xFFFFFFFFu;

    // Takes over the settings; starts nothing.
    CCapture(const std::string& modeName, CInstrument* instrument, std::unique_ptr<CCaptureSettings> settings);
    // Ends a run still under way and saves the settings under the mode name (a capture whose name is no mode's
    // element name, such as the signal readout, saves nothing).
    ~CCapture() override;
    CCapture(const CCapture&) = delete;
    CCapture& operator=(const CCapture&) = delete;

    // The user's settings; on the run's thread, the run's copy.
    CCaptureSettings* GetSettings() override;
    CInstrument* GetInstrument() override { return m_instrument.Get(); }
    // Also false, with a message, without a counter, into a busy document or while the counter is in use.
    bool Start(IDoc* caller) override;
    void Stop() override;
    bool WaitStop(unsigned ms) override;
    bool IsRunning() override;
    void LoadSettings(bool fromInstrument) override;
    bool ExportSettings(const std::string& path) override;
    bool ImportSettings(const std::string& path) override;
    // Measures the minimum and maximum voltage on the selected inputs and sets both trigger levels between
    // them. Runs on the calling thread, with each measurement bounded by the setting "GPIBtimeout"; a
    // measurement that fails or times out leaves the trigger levels as they were. Does nothing during a run.
    void AutoSet() override;
    // Every setting back to its default, except the function, the inputs, both impedances and setting 600.
    void SetDefaults() override;
    void ApplySettings() override;
    bool CheckInputSignals(CString& missing) override;
    IDoc* GetCaller() override { return m_caller.load(); }
    void ProcessSample(int64_t elapsedTicks, double* value) override {}

    virtual bool IsStopRequested();
    virtual void SaveSettings();
    // Clears the caller's first series under the document's write lock and makes it the target; then SetupData
    // and PrepareMode. The wait for the lock ends on a stop, leaving no target.
    virtual void PrepareCapture();
    // The mode's measurement into the target series, on the capture thread.
    virtual bool Capture() = 0;
    virtual bool CanRun() { return true; }
    // Whether the run loop goes on with another run: while the global continuous capture is on.
    virtual bool RepeatsRun();
    virtual void PrepareMode() {}
    virtual void SetFunction(const std::string& function, const std::string& inputs);
    // One ASCII value of the function: false when a stop was requested or the counter's reply holds no number
    // (value unchanged). A time-out (kNoTimeout waits for a request or a stop) still reads the reply; timedOut,
    // when given, tells whether it came to that.
    virtual bool MeasureSingle(const std::string& function, const std::string& inputs, double* value,
                               unsigned timeoutMs, bool* timedOut = nullptr);
    // The packed-block measurement of count samples into data, fetched after completion or while streaming.
    virtual bool Acquire(unsigned count, IData* data, bool streaming);
    virtual bool SetFunctionAndAcquire(const std::string& function, const std::string& inputs, unsigned count,
                                       IData* data, bool streaming);
    virtual void SetCount(unsigned count);
    // Waits for the completed measurement, then fetches it block by block; true when every block was asked
    // for. A stop, or a block query that fails, ends the fetch early: the samples decoded so far stay.
    virtual bool FetchAfterComplete(unsigned count, IData* data);
    // Fetches block after block while the counter measures, until count samples arrived or a stop; the
    // document is told after every block.
    virtual bool FetchStreaming(unsigned count, IData* data);
    // The most samples of one block that fits the reply buffer with its header.
    virtual unsigned GetMaxBlock();
    // A rising (or falling) crossing of level at index, with two samples on either side beyond it.
    virtual bool FindEdge(IData* data, unsigned* index, double level, bool falling);
    // Names the target series after the function and gives it the function's units.
    virtual void SetupData();

    // Polls for the service request that ends a measurement of records samples: true when it came, false on a
    // stop or once the counter has taken longer than records times the measuring time plus the setting
    // "GPIBtimeout". A time-out is a failure: it is told to the user and ends the run as a stop does.
    bool WaitForMeasurement(unsigned records);

protected:
    // While not kNoTimeout, every wait for a service request ends after ms at the latest, and a block capture
    // whose wait ended so fails: for steps that run on the user-interface thread.
    void LimitWaits(unsigned ms) { m_waitLimitMs.store(ms); }
    // On the run's thread: sets a value the run derived in the run's settings (sent to the counter), takes
    // it back as the setting's range kept it, and hands it over to the user's settings on the user-interface
    // thread, without a command (the counter has it already).
    void WriteDerived(int id, double& value);
    void WriteDerived(int id, unsigned& value);
    // The setting "GPIBtimeout": how long a step on the user-interface thread may wait for the counter.
    static unsigned CounterTimeoutMs();
    // Stops a run under way and waits for its thread, serving the user-interface hand-overs meanwhile.
    void EndCaptureThread();
    IData* GetTarget() const { return m_target; }
    const std::string& GetModeName() const { return m_modeName; }

private:
    enum class Wait { Request, Stopped, TimedOut };

    void RunThread();
    void RunLoop();
    // Polls for the counter's service request; timeoutMs counts in whole seconds, kNoTimeout never ends.
    Wait WaitForRequest(unsigned timeoutMs);
    // Records times the measuring time (the setting sent as the aperture, or the sample interval), plus
    // the setting "GPIBtimeout"; never kNoTimeout.
    unsigned MeasurementWaitMs(unsigned records);
    std::string DataFile(const char* name) const;
    // The user's capture values in the data folder, damaged content set aside first.
    std::string ValuesFile() const;

    std::string m_modeName;
    std::string m_modelName;
    CInstrumentRef m_instrument;  // valid on the capture thread while its claim lasts
    template <class T>
    void WriteDerivedValue(int id, T& value, void (CSettingsTyped::*exchange)(int, T*, bool, bool));

    std::unique_ptr<CCaptureSettings> m_settings;     // the user's; the user-interface thread's during a run
    std::unique_ptr<CCaptureSettings> m_runSettings;  // made by Start, read by the run's thread
    std::atomic<std::thread::id> m_runThread{};
    os::Event m_stopEvent;
    os::Thread m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<IDoc*> m_caller{nullptr};
    std::atomic<unsigned> m_waitLimitMs{kNoTimeout};
    IData* m_target = nullptr;  // the capture thread's alone
};
