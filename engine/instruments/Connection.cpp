/*
 * Holds the one connected instrument in an atomic pointer and takes it through its life.
 * ConnectInstrument has CreateInstrument check the link's maker and model, publishes the result,
 * sets up the counter and starts the signal monitor. DisconnectInstrument stops the monitor, takes
 * the pointer back and deletes the instrument once nothing uses it.
 */
#include "engine/instruments/Connection.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <string>
#include <string_view>

#include "engine/appservices/AppServices.h"
#include "engine/instruments/InstrumentRef.h"
#include "engine/instruments/SignalMonitorControl.h"
#include "engine/instruments/ZK940.h"
#include "engine/lib488/Lib488.h"
#include "engine/settings/ZelvaneIIISettings.h"

namespace {

std::atomic<CInstrument*> CurrentInstrument{nullptr};

constexpr unsigned kDefaultTimeoutMs = 1000;

constexpr std::array<std::string_view, 2> kAcceptedMakers = {"KORVALIS", "BRAXO"};
constexpr std::array<std::string_view, 5> kAcceptedModels = {"ZK-941", "VX7751", "LTR4400", "LTR4403", "LTR4420"};

// Changes only a to z, so the result does not depend on the locale. Null becomes an empty text,
// which is in neither list.
std::string UpperAscii(const char* text)
{
    std::string upper = text ? text : "";
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return upper;
}

template <size_t N>
bool IsOneOf(const std::string& text, const std::array<std::string_view, N>& list)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

void ShowConnection(const std::string& text)
{
    if (IGUI* gui = GetGUI())
        gui->SetConnectionText(text.c_str());
}

void StartSignalMonitor(CInstrument& instrument)
{
    ISignalMonitorControl* monitor = GetInstalledSignalMonitor();
    if (!monitor)
        return;
    unsigned mode = 0;
    // The first flag gives the direction: false reads the setting and leaves the 0 when none is
    // stored, while the true in StopSignalMonitor writes it.
    g_settings.ExchangeUint(CheckSignalMode, &mode, false, false);
    monitor->SetMode(static_cast<int>(mode));
    // Inputs left from an earlier connection are dropped and the new ones registered before the
    // thread starts to use them.
    monitor->ClearInputs();
    instrument.RegisterMonitorInputs();
    monitor->StartThread();
}

void StopSignalMonitor()
{
    ISignalMonitorControl* monitor = GetInstalledSignalMonitor();
    if (!monitor)
        return;
    monitor->StopThread();
    unsigned mode = static_cast<unsigned>(monitor->GetMode());
    g_settings.ExchangeUint(CheckSignalMode, &mode, true, false);
}

}

std::unique_ptr<CInstrument> CreateInstrument(lib488::ILink* link)
{
    const lib488::ILinkInfo* info = link ? link->GetInfo() : nullptr;
    if (!info)
        return nullptr;
    // Maker and model must each match an entry as a whole, but are not checked as a pair.
    if (!IsOneOf(UpperAscii(info->GetManufacturer()), kAcceptedMakers) ||
        !IsOneOf(UpperAscii(info->GetModel()), kAcceptedModels))
        return nullptr;
    return std::make_unique<CZK941>(link);
}

CInstrument* ConnectInstrument(lib488::ILink* link, bool reset)
{
    // A second instrument would leave the first one, and its link, behind.
    if (CurrentInstrument.load())
        return nullptr;
    std::unique_ptr<CInstrument> created = CreateInstrument(link);
    if (!created)
        return nullptr;
    CInstrument* instrument = created.release();  // owned by the connection until DisconnectInstrument
    // Published before the set-up, so GetCurrentInstrument already returns it while the commands
    // below are sent.
    CurrentInstrument.store(instrument);

    unsigned timeoutMs = kDefaultTimeoutMs;
    g_settings.ExchangeUint(GPIBtimeout, &timeoutMs, false, false);
    instrument->SetTimeout(timeoutMs);
    if (reset)
        instrument->Send("*RST");
    instrument->Send(":DISP:ENAB OFF");
    instrument->LoadInputNames(GetAppDataFolder() + "inputs.xml");
    StartSignalMonitor(*instrument);
    ShowConnection(instrument->GetModelName() + " online");
    return instrument;
}

void DisconnectInstrument()
{
    StopSignalMonitor();
    // The exchange empties the pointer in one step, so new callers get null during the teardown
    // and a repeated call finds nothing to delete.
    if (const std::unique_ptr<CInstrument> instrument{CurrentInstrument.exchange(nullptr)}) {
        // A run that still uses the counter is stopped, and its thread done with the counter, first.
        instrument->GetLock().Close();
        instrument->Send(":DISP:ENAB ON");
        // References are cleared while the object still exists; it is deleted at the end of this
        // block.
        ForgetInstrument(instrument.get());
    }
    ShowConnection("Offline");
}

CInstrument* GetCurrentInstrument()
{
    return CurrentInstrument.load();
}
