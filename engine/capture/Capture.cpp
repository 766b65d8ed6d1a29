/*
 * Runs a measurement on a thread of its own and fetches its samples into a document. Start claims
 * the counter, copies the settings for the run and starts the thread, which prepares the document,
 * lets the mode capture and repeats while continuous capture is on. The modes supply PrepareMode
 * and Capture and build them from the measuring and fetching methods here. One stop event ties it
 * together: the waits poll it, and a time-out sets it as well, so a failed run does not repeat.
 * The user's settings stay separate from the run's copy, and derived values are written to both.
 */
#include "engine/capture/Capture.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/appservices/AppServices.h"
#include "engine/capture/CaptureMode.h"
#include "engine/capture/CaptureStatus.h"
#include "engine/capture/FunctionUnit.h"
#include "engine/capture/SignalMonitor.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "engine/capturesettings/MonitorPause.h"
#include "engine/data/IData.h"
#include "engine/documents/IDoc.h"
#include "engine/instruments/Instrument.h"
#include "engine/instruments/PackedBlock.h"
#include "engine/os/Clock.h"
#include "engine/settings/ProgramXmlFiles.h"
#include "engine/settings/ZelvaneIIISettings.h"
#include "framework/core/NumberText.h"
#include "framework/core/UiThread.h"

namespace {

using capture::HideProgress;
using capture::SetProgressPos;
using capture::ShowProgress;
using capture::ShowStatus;

constexpr unsigned kDefaultCounterTimeoutMs = 10000;  // the default of "GPIBtimeout"
constexpr unsigned kAbortPauseMs = 100;
constexpr const char kApertureHeader[] = ":ACQ:APER";

void EnableSettings(bool enable)
{
    if (IGUI* gui = GetGUI()) {
        // The run may have derived new values, so the display is brought up to date before the
        // user can edit it.
        if (enable)
            gui->RefreshSettingsValues();
        gui->EnableSettings(enable);
    }
}

// The value text of a setting; empty when the set does not hold it.
std::string ValueText(const CCaptureSettings& settings, int id)
{
    const CParameter* parameter = settings.GetParameter(id);
    return parameter ? parameter->ToString() : std::string();
}

// The key of an enumerated setting or the value of an unsigned one; 0 when the set does not hold it.
unsigned UnsignedSetting(CCaptureSettings& settings, int id)
{
    // Both exchanges are tried, relying on the one that does not fit the setting to leave the
    // value alone.
    unsigned value = 0;
    settings.ExchangeEnum(id, &value, false, false);
    settings.ExchangeUint(id, &value, false, false);
    return value;
}

// Selects an entry of an enumerated setting where the set holds one, sending it to the counter.
void SelectEntry(CCaptureSettings& settings, int id, unsigned key)
{
    settings.ExchangeEnum(id, &key, true, true);
}

bool ContinuousCaptureOn()
{
    bool on = false;
    g_settings.ExchangeBool(ContinuousCapture, &on, false, false);
    return on;
}

}

unsigned CCapture::CounterTimeoutMs()
{
    // The default stands when the program settings hold no time-out.
    unsigned timeout = kDefaultCounterTimeoutMs;
    g_settings.ExchangeUint(GPIBtimeout, &timeout, false, false);
    return timeout;
}

CCapture::CCapture(const std::string& modeName, CInstrument* instrument, std::unique_ptr<CCaptureSettings> settings)
    : m_modeName(modeName),
      m_modelName(instrument ? instrument->GetModelName() : std::string()),
      m_instrument(instrument),
      m_settings(std::move(settings))
{
}

CCapture::~CCapture()
{
    // The thread ends before the settings are saved, because a run still writes derived values
    // into them. A derived class whose overrides the run calls has to end the thread in its own
    // destructor already.
    EndCaptureThread();
    SaveSettings();
}

void CCapture::EndCaptureThread()
{
    Stop();
    // The run hands calls over to the user-interface thread and waits for them, so a plain join
    // from that thread could deadlock.
    m_thread.JoinServingUi();
}

// The answer depends on the calling thread: the run gets its own copy, any other thread the user's
// set. Edits made during a run therefore leave that run unchanged.
CCaptureSettings* CCapture::GetSettings()
{
    if (m_runSettings && std::this_thread::get_id() == m_runThread.load())
        return m_runSettings.get();
    return m_settings.get();
}

bool CCapture::Start(IDoc* caller)
{
    if (!caller || !m_settings || m_running.load())
        return false;
    CInstrument* instrument = m_instrument.Get();
    if (!instrument) {
        AppMessageBox(L"No counter is connected: connect the counter and start the capture again",
                      kMbOk | kMbIconExclamation);
        return false;
    }
    // A calculation reading the document, or another run filling it, would keep the capture waiting.
    if (caller->IsBusy()) {
        AppMessageBox(L"Can't capture into a document while it is busy", kMbOk | kMbIconExclamation);
        return false;
    }
    // The thread of the previous run may still be in its closing steps, handing calls over to this thread.
    m_thread.JoinServingUi();
    // The claim carries a callback, so the lock can ask this run to stop when the counter is
    // needed back.
    if (!instrument->GetLock().Claim(this, [this] { Stop(); })) {
        AppMessageBox(L"The counter is busy with another measurement", kMbOk | kMbIconExclamation);
        return false;
    }
    m_runSettings = m_settings->CopyForRun();
    // Cleared only after the previous thread has been joined, as that one might still need its
    // stop request; left set, it would end the new run at once.
    m_stopEvent.Reset();
    caller->SetBusy(true);
    m_caller.store(caller);
    // Set before the thread starts: a short run could otherwise clear the flag first and leave it
    // true for good.
    m_running.store(true);
    // If the thread does not start, nobody else would undo these steps, so the flag, the document
    // and the counter are all given back here.
    if (!m_thread.Start([this] { RunThread(); })) {
        m_running.store(false);
        caller->SetBusy(false);
        instrument->GetLock().Release(this);
        return false;
    }
    return true;
}

void CCapture::Stop()
{
    // The event comes before the cancellation, so that a bus call failing because of it already
    // finds the stop requested.
    m_stopEvent.Set();
    // The bus calls still to come fail at once; the one under way ends within its time-out.
    if (CInstrument* instrument = m_instrument.Get())
        instrument->GetLock().Cancel(this);
}

// Serves as an interruptible sleep: true as soon as a stop is requested, false after the full
// time. With 0 it only looks.
bool CCapture::WaitStop(unsigned ms)
{
    return m_stopEvent.Wait(ms);
}

bool CCapture::IsRunning()
{
    return m_running.load();
}

bool CCapture::IsStopRequested()
{
    return WaitStop(0);
}

std::string CCapture::DataFile(const char* name) const
{
    return GetAppDataFolder() + name;
}

std::string CCapture::ValuesFile() const
{
    // A damaged file is set aside (and the user told) before the defaults could be saved over it.
    const std::string path = DataFile("CaptureParameters.xml");
    // The parsed document is thrown away; loading it is what sets a damaged file aside.
    TiXmlDocument probe;
    LoadUserValuesXmlFile(path, probe, XmlEncoding::Legacy);
    return path;
}

void CCapture::LoadSettings(bool fromInstrument)
{
    if (!m_settings)
        return;
    ShowStatus("Applying capture settings...");
    // The definitions come first, because the values read next belong to the settings they
    // describe.
    m_settings->LoadDefinitions(DataFile("CaptureParameters_default.xml"), m_modeName, m_modelName);
    m_settings->LoadValues(ValuesFile(), m_modeName, m_modelName, fromInstrument);
    ShowStatus("");
}

void CCapture::SaveSettings()
{
    // Only a mode's name is an element name of the parameter file, and the values belong under a model.
    if (m_settings && !m_modelName.empty() && CaptureModeFromName(m_modeName) != CaptureModeNone)
        m_settings->SaveValues(ValuesFile(), m_modeName, m_modelName);
}

bool CCapture::ExportSettings(const std::string& path)
{
    return m_settings && m_settings->SaveValues(path, m_modeName, m_modelName);
}

bool CCapture::ImportSettings(const std::string& path)
{
    return m_settings && m_settings->LoadValues(path, m_modeName, m_modelName, false);
}

void CCapture::ApplySettings()
{
    if (m_settings)
        m_settings->ApplyAllToInstrument();
}

void CCapture::AutoSet()
{
    CInstrument* instrument = m_instrument.Get();
    if (!m_settings || !instrument || IsRunning())
        return;
    // The claim is given back when the method returns, on every path.
    const instruments::ScopedClaim claim(instrument->GetLock(), this, nullptr);
    if (!claim.Held())
        return;
    // A stop left over from the last run would end both measurements at once.
    m_stopEvent.Reset();
    const MonitorPauseScope pause;
    SelectEntry(*m_settings, 100, 1);
    SelectEntry(*m_settings, 200, 1);
    const std::string channels = m_settings->GetChannelList();
    const unsigned timeout = CounterTimeoutMs();
    double minimum = 0.0;
    double maximum = 0.0;
    bool minimumLate = false;
    bool maximumLate = false;
    // MeasureSingle still fetches a value after a time-out and may return true, so the late flags
    // are tested separately. The second measurement is skipped when the first was no use.
    const bool measured = MeasureSingle("VOLT:MIN", channels, &minimum, timeout, &minimumLate) && !minimumLate &&
                          MeasureSingle("VOLT:MAX", channels, &maximum, timeout, &maximumLate) && !maximumLate;
    if (measured) {
        // Both inputs get the middle of the swing: from -0.5 V to 1.5 V the level is 0.5 V.
        double levelA = (minimum + maximum) * 0.5;
        double levelB = levelA;
        m_settings->ExchangeDouble(TriggerLevelA, &levelA, true, true);
        m_settings->ExchangeDouble(TriggerLevelB, &levelB, true, true);
    }
    // These selections are made whether or not the levels could be measured.
    for (const int id : {static_cast<int>(MdaTriggerLevelMode), static_cast<int>(StartArmingSource),
                         static_cast<int>(StopArmingSource), 500})
        SelectEntry(*m_settings, id, 0);
    SelectEntry(*m_settings, TieAutoNominal, 1);
}

void CCapture::SetDefaults()
{
    if (!m_settings)
        return;
    // These settings survive the reset: their texts are saved, everything is reset, and the texts
    // are read back in.
    static constexpr int kKept[] = {CaptureFunction, CaptureInputs, ImpedanceA, ImpedanceB, 600};
    std::vector<std::pair<int, std::string>> kept;
    for (const int id : kKept)
        if (m_settings->HasParameter(id))
            kept.emplace_back(id, ValueText(*m_settings, id));
    m_settings->ResetAll();
    for (const auto& [id, text] : kept)
        if (CParameter* parameter = m_settings->GetParameter(id))
            parameter->FromString(text);
}

bool CCapture::CheckInputSignals(CString& missing)
{
    // Without settings there is nothing to check, and the inputs count as present. Letters are
    // appended to the caller's text, which is not cleared here.
    if (!m_settings)
        return true;
    const std::string inputs = ValueText(*m_settings, CaptureInputs);
    const std::string channels = m_settings->GetChannelList();
    CSignalMonitor& monitor = GetSignalMonitor();
    bool allPresent = true;
    // The input letters stand at positions 0 and 2 ("A", "A-B"), their digits at the same places.
    for (const size_t position : {size_t{0}, size_t{2}}) {
        if (position >= channels.size() || monitor.IsSignalPresent(channels[position]))
            continue;
        allPresent = false;
        if (position < inputs.size())
            missing += static_cast<wchar_t>(static_cast<unsigned char>(inputs[position]));
    }
    return allPresent;
}

void CCapture::RunThread()
{
    IDoc* caller = m_caller.load();
    // Stored before anything asks for the settings, since GetSettings recognises the run by this
    // id.
    m_runThread.store(std::this_thread::get_id());
    // Start claimed the counter, so the disconnection waits for this run before the counter goes.
    instruments::CounterLock& counter = m_instrument.Get()->GetLock();
    // Start claimed the counter on another thread; this one takes the claim over before it uses
    // the bus.
    counter.Adopt(this);
    EnableSettings(false);
    ShowStatus("Starting capture...");
    {
        // The counter is released inside this scope, so the pause ends only once the counter is
        // free.
        const MonitorPauseScope pause;
        if (CanRun())
            RunLoop();
        counter.Release(this);
    }
    // A later thread of the program may come to have this thread's id.
    m_runThread.store(std::thread::id());
    // Everything the run needs of the document is read before the document is let go.
    const IData* data = caller->GetData();
    const bool noData = !data || !data->HasSamples();
    caller->SetBusy(false);
    // From here Start accepts a new run, but it first joins this thread, so the closing steps
    // below still finish.
    m_running.store(false);
    EnableSettings(true);
    ShowStatus("Capture finished");
    if (noData)
        if (IGUI* gui = GetGUI())
            gui->PostToMainWindow(WM_CAPTURE_NO_DATA, 0, reinterpret_cast<LPARAM>(caller));
}

void CCapture::RunLoop()
{
    IDoc* caller = m_caller.load();
    do {
        PrepareCapture();
        // There is no target when a stop came during the wait or the document has no data.
        // Returning here keeps the start and end notices to the document in pairs.
        if (!m_target)
            return;
        caller->OnMeasurementStart();
        Capture();
        // Ordinary bus calls fail once the claim is cancelled, so the abort goes through the call
        // meant for after a stop.
        if (IsStopRequested() && m_instrument->SendAfterStop("*CLS; *ESE 1; :ABORT;"))
            os::SleepMs(kAbortPauseMs);
        caller->OnMeasurementEnd();
    } while (!IsStopRequested() && RepeatsRun());
}

bool CCapture::RepeatsRun()
{
    return ContinuousCaptureOn();
}

void CCapture::PrepareCapture()
{
    IDoc* caller = m_caller.load();
    // Stays null until the document has been emptied, which is how RunLoop sees that the
    // preparation failed.
    m_target = nullptr;
    IData* data = nullptr;
    // Tried between waits, so that readers never queue behind a writer that may wait long.
    for (;;) {
        const DocWriteLock lock(*caller, 0);
        if (lock) {
            data = caller->GetData();
            if (data)
                data->Clear();
            break;
        }
        if (WaitStop(kPollMs))
            return;
    }
    m_target = data;
    if (!m_target)
        return;
    // The data gets its name and unit first; a mode whose PrepareMode changes the function has to
    // call this again.
    SetupData();
    PrepareMode();
}

// Writes a value the run worked out into the run's copy, reads it back as the range limited it,
// and passes that on to the user's set. The caller's variable ends up holding the limited value.
template <class T>
void CCapture::WriteDerivedValue(int id, T& value, void (CSettingsTyped::*exchange)(int, T*, bool, bool))
{
    CCaptureSettings& run = *GetSettings();
    (run.*exchange)(id, &value, true, true);
    (run.*exchange)(id, &value, false, false);  // as the setting's range kept it
    // A copy is handed over, so the exchange with the user's set cannot change the value the run
    // goes on with.
    T handed = value;
    // The user's set is changed on the user-interface thread. The function refers to local
    // variables, so it has to finish before this method returns.
    fw::InvokeOnUi([&] {
        CCaptureSettings& user = *m_settings;
        // The run's own write has already dealt with the counter; the user's set must not send the
        // value again in the middle of a run.
        user.SetCounterSilent(true);
        (user.*exchange)(id, &handed, true, false);
        user.SetCounterSilent(false);
    });
}

void CCapture::WriteDerived(int id, double& value)
{
    WriteDerivedValue(id, value, &CSettingsTyped::ExchangeDouble);
}

void CCapture::WriteDerived(int id, unsigned& value)
{
    WriteDerivedValue(id, value, &CSettingsTyped::ExchangeUint);
}

void CCapture::SetupData()
{
    CCaptureSettings* settings = GetSettings();
    if (!m_target || !settings || !settings->HasParameter(CaptureFunction))
        return;
    const std::string function = ValueText(*settings, CaptureFunction);
    m_target->SetName(function);
    m_target->SetUnitX("s");
    m_target->SetUnitY(GetFunctionUnit(function));
}

void CCapture::SetFunction(const std::string& function, const std::string& inputs)
{
    // "PER:AVER" with the inputs "1" gives :FUNC 'PER:AVER 1'.
    m_instrument->Send((":FUNC '" + function + " " + inputs + "'").c_str());
}

void CCapture::SetCount(unsigned count)
{
    const std::string n = numtext::FormatUint(count);
    // The product of both counts is the number of samples either way. For 1000 it is one arming
    // with 1000 triggers, or, with counting on arm, 1000 armings with one trigger each.
    if (UnsignedSetting(*GetSettings(), CountOnArm) == 0)
        m_instrument->Send((":ARM:COUN 1;:TRIG:COUN " + n).c_str());
    else
        m_instrument->Send((":ARM:COUN " + n + ";:TRIG:COUN 1").c_str());
}

CCapture::Wait CCapture::WaitForRequest(unsigned timeoutMs)
{
    // The common limit also shortens a wait without a time-out, because the smaller of the two
    // counts.
    timeoutMs = std::min(timeoutMs, m_waitLimitMs.load());
    const uint64_t start = os::MonotonicMs();
    for (;;) {
        // The request is looked at before the stop, so a measurement that has just finished is
        // reported as finished.
        if (m_instrument->CheckSRQ(0))
            return Wait::Request;
        if (WaitStop(kPollMs))
            return Wait::Stopped;
        // Elapsed time is cut down to whole seconds, so a time-out of 1500 ms takes effect only
        // after 2000 ms.
        const uint64_t wholeSeconds = (os::MonotonicMs() - start) / 1000 * 1000;
        if (timeoutMs != kNoTimeout && wholeSeconds >= timeoutMs)
            return Wait::TimedOut;
    }
}

// Allows for the measuring time of all records plus the counter's time-out: 1000 records of 10 ms
// with the default of 10000 ms give 20000 ms. The time per record comes from the gate setting, or
// from the sample interval when the gate gives none.
unsigned CCapture::MeasurementWaitMs(unsigned records)
{
    double measuringSeconds = 0.0;
    for (const auto& [id, parameter] : GetSettings()->GetParameters())
        if (parameter->GetScpi() == kApertureHeader)
            numtext::ParseDouble(parameter->ToString(), measuringSeconds);
    if (!(measuringSeconds > 0.0))
        GetSettings()->ExchangeDouble(SampleInterval, &measuringSeconds, false, false);
    const double measuringMs = std::isfinite(measuringSeconds) && measuringSeconds > 0.0
                                   ? static_cast<double>(records) * measuringSeconds * 1000.0
                                   : 0.0;
    const double total = std::ceil(measuringMs) + CounterTimeoutMs();
    // Computed as a double and held below kNoTimeout, so that a very long measurement neither
    // overflows nor turns into an endless wait.
    return total < kNoTimeout ? static_cast<unsigned>(total) : kNoTimeout - 1;
}

bool CCapture::WaitForMeasurement(unsigned records)
{
    const Wait wait = WaitForRequest(MeasurementWaitMs(records));
    if (wait == Wait::TimedOut) {
        AppMessageBox(L"The counter did not finish the measurement in time: check its signals and arming",
                      kMbOk | kMbIconExclamation);
        // The stop request also keeps RunLoop from repeating a measurement that does not complete.
        Stop();
    }
    return wait == Wait::Request && !IsStopRequested();
}

bool CCapture::MeasureSingle(const std::string& function, const std::string& inputs, double* value,
                             unsigned timeoutMs, bool* timedOut)
{
    SetFunction(function, inputs);
    m_instrument->Send(":FORM ASC;:FORM:TINF OFF");
    m_instrument->Send(":ARM:COUN 1;:TRIG:COUN 1");
    // *OPC sets the operation-complete bit when the measurement ends; *ESE 1 lets it into the
    // event summary, and *SRE 32 turns that summary into the service request waited for below.
    m_instrument->Send("*ESE 1;*SRE 32;:INIT;*OPC");
    const Wait wait = WaitForRequest(timeoutMs);
    if (timedOut)
        *timedOut = wait == Wait::TimedOut;
    // Only a stop ends the method here. After a time-out the value is still fetched, so a caller
    // that must reject a late one passes timedOut.
    if (wait == Wait::Stopped)
        return false;
    m_instrument->Send("*SRE 0");
    char* reply = nullptr;
    double measured = 0.0;
    const bool answered = m_instrument->Query(":FETCh?", &reply, nullptr) && numtext::ParseDouble(reply, measured);
    // Reading the event register clears it; left set, the bit could pass for the completion of the
    // next measurement. It is read even when the fetch failed.
    m_instrument->Query("*ESR?", nullptr, nullptr);
    if (!answered)
        return false;
    *value = measured;
    return true;
}

bool CCapture::Acquire(unsigned count, IData* data, bool streaming)
{
    ShowStatus("Measurement in process...");
    m_instrument->Send("*CLS;:FORM PACK;:FORM:TINF ON");
    SetCount(count);
    if (!streaming) {
        m_instrument->Send("*ESE 1;*SRE 32;:INIT;*OPC");
        return FetchAfterComplete(count, data);
    }
    m_instrument->Send((":FORMat:SMAX " + numtext::FormatUint(GetMaxBlock())).c_str());
    // *SRE 16 asks for service when a reply is ready, not when the whole measurement is complete,
    // so blocks can be read while the counter still measures.
    m_instrument->Send("*ESE 1;*SRE 16;:INIT;*OPC");
    return FetchStreaming(count, data);
}

bool CCapture::SetFunctionAndAcquire(const std::string& function, const std::string& inputs, unsigned count,
                                     IData* data, bool streaming)
{
    SetFunction(function, inputs);
    return Acquire(count, data, streaming);
}

bool CCapture::FetchAfterComplete(unsigned count, IData* data)
{
    if (!WaitForMeasurement(count))
        return false;
    m_instrument->Query("*SRE 0; *ESR?", nullptr, nullptr);
    m_instrument->Query("*STB?", nullptr, nullptr);
    data->SetTimeScale(m_instrument->GetTimeResolution());
    ShowStatus("Fetching data...");
    ShowProgress(count);
    unsigned remaining = count;
    // A counter that gives no block, or a stop, ends the fetch: the samples already decoded stay.
    while (remaining > 0 && !IsStopRequested()) {
        // With 10000 samples and blocks of at most 4000 the requests are for 4000, 4000 and 2000.
        const unsigned block = std::min(remaining, GetMaxBlock());
        char* reply = nullptr;
        unsigned length = 0;
        if (!m_instrument->Query((":FETCH:ARR? " + numtext::FormatUint(block)).c_str(), &reply, &length))
            break;
        m_instrument->DecodeBlock(reply, length, data, this);
        remaining -= block;
        SetProgressPos(count - remaining);
    }
    HideProgress();
    ShowStatus("");
    return remaining == 0;
}

bool CCapture::FetchStreaming(unsigned count, IData* data)
{
    data->SetTimeScale(m_instrument->GetTimeResolution());
    ShowStatus("Fetching data...");
    ShowProgress(count);
    unsigned total = 0;
    while (!IsStopRequested() && total < count) {
        m_instrument->Send(":FETCh:ARR? MAX");
        // The wait covers only the records of the next block, not all that are still to come.
        if (!WaitForMeasurement(std::min(count - total, GetMaxBlock())))
            break;
        char* reply = nullptr;
        unsigned length = 0;
        m_instrument->Read(&reply, &length);
        const int decoded = m_instrument->DecodeBlock(reply, length, data, this);
        // A negative result from the decoder adds nothing to the total.
        total += static_cast<unsigned>(std::max(decoded, 0));
        SetProgressPos(total);
        m_caller.load()->OnDataChanged();
    }
    HideProgress();
    m_instrument->Query("*SRE 0; *ESR?", nullptr, nullptr);
    // A time-out has requested a stop as well, so it also gives false; the samples decoded so far
    // stay in the data.
    return !IsStopRequested();
}

unsigned CCapture::GetMaxBlock()
{
    // One record fewer than the reply buffer could hold, so a block never fills it completely. The
    // buffer must have room for at least two records, or no block could be requested.
    return m_instrument->GetReplyBufferSize() / kPackedRecordSize - 1;
}

// Looks for two samples clearly on one side of the level followed, after the sample at the index,
// by two on the other; a single stray sample is no edge. For a rising edge at level 5, the values
// 1, 2, 5, 8, 9, 9 give index 2. A sample equal to the level counts for neither side.
bool CCapture::FindEdge(IData* data, unsigned* index, double level, bool falling)
{
    const unsigned count = data->GetCount();
    // Also keeps the unsigned count - 3 below from wrapping. Here the index is left as it was,
    // while a search that finds nothing leaves it at 2.
    if (count < 3)
        return false;
    *index = 2;
    for (unsigned i = 2; i < count - 3; ++i) {
        const double before2 = data->GetY(i - 2);
        const double before1 = data->GetY(i - 1);
        const double after1 = data->GetY(i + 1);
        const double after2 = data->GetY(i + 2);
        const bool found = falling ? before2 > level && before1 > level && after1 < level && after2 < level
                                   : before2 < level && before1 < level && after1 > level && after2 > level;
        if (found) {
            *index = i;
            return true;
        }
    }
    return false;
}
