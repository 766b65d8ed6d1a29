/*
 * Holds the current mode, its capture and its grid layout in atomics and replaces them together on
 * a switch. A borrower keeps the capture through a loan guarded by a mutex; the loan blocks a
 * switch, while a reset asks for the capture back and waits. The model's mode list is read from
 * the definitions file and cached until it is loaded anew.
 */
#include "engine/capture/CaptureModeManager.h"

#include <tinyxml.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/appservices/AppServices.h"
#include "engine/capture/DemoBenchSelection.h"
#include "engine/capture/GridLayoutFactory.h"
#include "engine/capture/ICapture.h"
#include "engine/instruments/Connection.h"
#include "engine/instruments/Instrument.h"
#include "engine/os/Thread.h"
#include "engine/settings/ProgramXmlFiles.h"

namespace {

std::atomic<int> CurrentCaptureMode{CaptureModeNone};
std::atomic<ICapture*> CurrentCapture{nullptr};
std::atomic<IGridLayoutBase*> CurrentGridLayout{nullptr};
std::list<int> CaptureModeList;

constexpr unsigned kReturnPollMs = 10;

// The current capture while it is lent, and how to ask its borrower to give it back.
struct Loan {
    std::mutex mutex;
    bool lent = false;
    std::function<void()> stop;
};

Loan& CurrentLoan()
{
    static Loan loan;
    return loan;
}

bool IsLent()
{
    Loan& loan = CurrentLoan();
    std::lock_guard lock(loan.mutex);
    return loan.lent;
}

// Asks the borrower to stop and waits until it gave the capture back, serving the hand-overs meanwhile.
void RecallCurrentCapture()
{
    std::function<void()> stop;
    {
        Loan& loan = CurrentLoan();
        std::lock_guard lock(loan.mutex);
        // The callback is copied under the lock but called after it, because a borrower that
        // answers by calling ReturnCurrentCapture takes the same mutex and would deadlock.
        stop = loan.stop;
    }
    if (stop)
        stop();
    // Hand-overs are served here because the borrower may need this thread to finish. The wait
    // ends only when ReturnCurrentCapture clears the flag.
    while (IsLent())
        os::PumpOrSleep(kReturnPollMs);
}

void DeleteCurrentCapture()
{
    // The pointer is detached before the destructor runs, so GetCurrentCapture already returns
    // null while the old capture ends its run and saves its settings.
    const std::unique_ptr<ICapture> deleted(CurrentCapture.exchange(nullptr));
}

void ReplaceGridLayout(IGridLayoutBase* layout)
{
    DeleteGridLayout(CurrentGridLayout.exchange(layout));
}

}

bool SetCaptureMode(bool fromInstrument, int mode)
{
    if (mode == CurrentCaptureMode.load())
        return true;
    if (ICapture* capture = CurrentCapture.load(); capture && (capture->IsRunning() || IsLent()))
        return false;
    // With TIE (8) current, a call with CaptureModeNone (20) gets past the equality test, leaves 8
    // stored and rebuilds the objects for 8.
    if (mode != CaptureModeNone)
        CurrentCaptureMode.store(mode);
    SelectDemoBenchForMode(CurrentCaptureMode.load());
    CInstrument* instrument = GetCurrentInstrument();
    if (!instrument)
        return true;
    // The old capture goes first: its destructor saves its settings before the new capture loads
    // its own.
    DeleteCurrentCapture();
    ICapture* capture = instrument->CreateCapture(CurrentCaptureMode.load());
    if (capture)
        capture->LoadSettings(fromInstrument);
    // Published only after loading, so another thread does not meet a capture with its settings
    // still unread. Null is stored when no capture was created.
    CurrentCapture.store(capture);
    ReplaceGridLayout(CreateGridLayout(CurrentCaptureMode.load()));
    return true;
}

void ResetCaptureMode()
{
    // Must come before the deletion, or a borrower would be left with a dangling pointer.
    RecallCurrentCapture();
    DeleteCurrentCapture();
    ReplaceGridLayout(nullptr);
    CurrentCaptureMode.store(CaptureModeNone);
}

int GetCurrentCaptureMode()
{
    return CurrentCaptureMode.load();
}

ICapture* GetCurrentCapture()
{
    return CurrentCapture.load();
}

ICapture* LendCurrentCapture(std::function<void()> stop)
{
    Loan& loan = CurrentLoan();
    std::lock_guard lock(loan.mutex);
    ICapture* capture = CurrentCapture.load();
    if (!capture || loan.lent)
        return nullptr;
    loan.lent = true;
    loan.stop = std::move(stop);
    return capture;
}

void ReturnCurrentCapture()
{
    Loan& loan = CurrentLoan();
    std::lock_guard lock(loan.mutex);
    loan.lent = false;
    loan.stop = nullptr;
}

IGridLayoutBase* GetCurrentGridLayout()
{
    return CurrentGridLayout.load();
}

void GetCaptureModes(std::list<int>& out)
{
    out.clear();
    if (!GetCurrentInstrument())
        return;
    // An empty list counts as not yet read, so a failed load is tried again on the next call.
    if (CaptureModeList.empty())
        LoadCaptureModes();
    out = CaptureModeList;
}

void LoadCaptureModes()
{
    CaptureModeList.clear();
    CInstrument* instrument = GetCurrentInstrument();
    TiXmlDocument document;
    if (instrument && LoadSuppliedXmlFile(GetAppDataFolder() + "CaptureParameters_default.xml", document, XmlEncoding::Legacy))
        CaptureModeList = ReadCaptureModes(document, instrument->GetModelName());
}

std::list<int> ReadCaptureModes(const TiXmlDocument& definitions, const std::string& model)
{
    std::list<int> modes;
    const TiXmlElement* root = definitions.FirstChildElement("Parameters");
    const TiXmlElement* modelElement = root ? root->FirstChildElement(model) : nullptr;
    if (!modelElement)
        return modes;
    // Every mode element counts, whatever comments stand before or between them; "Common" is no mode.
    for (const TiXmlElement* element = modelElement->FirstChildElement(); element;
         element = element->NextSiblingElement())
        if (const int mode = CaptureModeFromName(element->ValueStr()); mode != CaptureModeNone)
            modes.push_back(mode);
    return modes;
}
