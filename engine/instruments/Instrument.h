#pragma once
// The connected counter: it owns the bus link, sends command texts and reads replies into the reply
// buffer of the calling thread, decodes packed result blocks, names the inputs of each measurement
// function, tells the sample-memory limit of its model and creates the capture of each capture mode the
// model offers.
//
// The user-interface, capture, signal-monitor and readout threads all call it. Every call that reaches
// the bus is one exchange under the counter's lock (a query is its command and its reply), and a run
// that claims the counter has it to itself: see CounterLock. The first time stamp belongs to the thread
// that decodes a capture's blocks, the one holding the claim.
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/instruments/CounterLock.h"
#include "engine/instruments/SampleProcessor.h"

namespace lib488 {
class ILink;
}
class CPEnum;
class ICapture;
class IData;

// The counter's settings as one opaque block (":SYST:SET?"), header included.
struct SettingsBlock {
    std::vector<char> bytes;
};

class CInstrument {
public:
    static constexpr unsigned kReplyBufferSize = 102400;

    // Takes the link (handed back to the bus manager by the destructor) and asks the counter for its
    // option at once.
    CInstrument(lib488::ILink* link, double timeResolution);
    virtual ~CInstrument();
    CInstrument(const CInstrument&) = delete;
    CInstrument& operator=(const CInstrument&) = delete;

    virtual std::string GetModelName() const = 0;
    virtual unsigned GetReplyBufferSize() const { return kReplyBufferSize; }
    // Every call that talks to the counter fails at once, without reaching it, when the lock refuses the
    // exchange (another thread claims the counter, the caller's claim was stopped, or it is disconnecting).
    virtual bool Send(const char* command);
    // Points the reply at the calling thread's reply buffer and reads one reply into it; length receives the
    // byte count. The reply is always terminated within the buffer; after a failed read it is empty and the
    // length 0. The reply stays valid until the next read on the same thread.
    virtual bool Read(char** reply, unsigned* length);
    // Send, then Read only when the command went out, as one exchange; a failed send leaves an empty reply.
    virtual bool Query(const char* command, char** reply, unsigned* length);
    virtual bool CheckSRQ(int unused);
    // Send even after the caller's claim was stopped: the command that ends a stopped run. Nothing is sent
    // when the counter's last exchange failed (a counter that does not answer would only time out again).
    bool SendAfterStop(const char* command);
    // ms becomes the time-out actually in force.
    virtual bool SetTimeout(unsigned& ms);
    // Decodes a packed result block of length bytes into the target series; returns the samples added.
    virtual int DecodeBlock(const char* data, unsigned length, IData* target, ISampleProcessor* capture) = 0;
    // Gives the enumeration the inputs of the function, as the input names list them, with the first
    // selected; a function without a list leaves it without entries. Null does nothing.
    virtual void FillInputEnum(const std::string& function, CPEnum* parameter);
    virtual double GetTimeResolution() const { return m_timeResolution; }
    // The most samples one capture may take; halfMemory is the memory flag of the capture settings.
    virtual int GetMaxSamples(bool halfMemory) const = 0;
    virtual double GetFixedValue() const = 0;
    virtual ICapture* CreateCapture(int mode) = 0;
    virtual void FillFixedList(std::vector<int>& list) const = 0;
    // Replaces the block with the counter's settings; false, with the block unchanged, when the counter
    // gives no whole block.
    virtual bool ReadSettingsBlock(SettingsBlock& block);
    // Sends the block as it is, with its length: it holds binary bytes.
    virtual bool WriteSettingsBlock(const SettingsBlock& block);
    // Registers the inputs that the signal monitor watches.
    virtual void RegisterMonitorInputs();
    virtual void AfterMeasurement() {}
    // "basic", or "OptionC" for a counter with the third input.
    virtual std::string GetOption() const { return m_option; }
    virtual void QueryOption();

    // The identification the counter gave when it was found.
    std::string GetIdnString() const;
    // Reads the input names of this model and option from an inputs file; false, with the names
    // unchanged, when the file cannot be read or holds no element for the model and option.
    bool LoadInputNames(const std::string& path);
    // Measurement-function display text -> the inputs as a "|" list.
    const std::map<std::string, std::string>& GetInputNames() const { return m_inputNames; }

    // Who talks to the counter.
    instruments::CounterLock& GetLock() { return m_lock; }

    // The time stamp of the first sample of the series being decoded; one for every instrument.
    static int64_t FirstTimestamp;

private:
    bool SendUnlocked(const char* command);
    bool ReadUnlocked(char** reply, unsigned* length);

    instruments::CounterLock m_lock;
    std::atomic<bool> m_lastExchangeFailed{false};
    lib488::ILink* m_link;
    std::map<std::string, std::string> m_inputNames;
    double m_timeResolution;
    std::string m_option;
};

// Hands a link back to the bus manager; false when the manager did not open it (the simulated counter).
bool ReleaseInstrumentLink(lib488::ILink* link);
