#pragma once
// The VISA driver library: its entry points, each called through an operation that records the status it
// returned. A library that is missing or lacks an entry point calls nothing and reports a system error.
#include "engine/lib488/DriverBase.h"
#include "engine/lib488/abi/VisaApi.h"

namespace lib488 {

class DriverVISA : public DriverBase {
public:
    explicit DriverVISA(const std::string& libraryName = kVisaLibrary);

    // The last status; 0 after a successful load, a system error when the driver is not loaded.
    int GetStatus() override { return DriverBase::GetStatus(); }
    int GetError() override { return DriverBase::GetStatus(); }
    // The driver's description of a code for the session at handle. The status of the description call
    // itself is not kept, so a log line shows the code it describes as the last status.
    const char* GetStatusText(void* handle, int code) override;
    const char* GetErrorText(void* handle, int code) override { return GetStatusText(handle, code); }

    virtual visa::ViStatus OpenDefaultRM(visa::ViSession* resourceManager);
    virtual visa::ViStatus Open(visa::ViSession resourceManager, const char* resource, visa::ViAccessMode mode,
                                visa::ViUInt32 openTimeout, visa::ViSession* session);
    virtual visa::ViStatus Close(visa::ViObject object);
    virtual visa::ViStatus FindRsrc(visa::ViSession resourceManager, const char* expression, visa::ViFindList* list,
                                    visa::ViUInt32* count, char* description);
    virtual visa::ViStatus FindNext(visa::ViFindList list, char* description);
    virtual visa::ViStatus Write(visa::ViSession session, const unsigned char* data, visa::ViUInt32 count,
                                 visa::ViUInt32* written);
    virtual visa::ViStatus Read(visa::ViSession session, unsigned char* buffer, visa::ViUInt32 count,
                                visa::ViUInt32* received);
    virtual visa::ViStatus SetAttribute(visa::ViObject object, visa::ViAttr attribute, visa::ViAttrState value);
    virtual visa::ViStatus GetAttribute(visa::ViObject object, visa::ViAttr attribute, void* value);
    virtual visa::ViStatus WaitOnEvent(visa::ViSession session, visa::ViEventType type, visa::ViUInt32 timeout,
                                       visa::ViEventType* receivedType, visa::ViEvent* context);
    virtual visa::ViStatus ReadSTB(visa::ViSession session, visa::ViUInt16* statusByte);
    virtual visa::ViStatus EnableEvent(visa::ViSession session, visa::ViEventType type, visa::ViUInt16 mechanism,
                                       visa::ViEventFilter context);
    virtual visa::ViStatus StatusDesc(visa::ViObject object, visa::ViStatus status, char* description);
    virtual visa::ViStatus GpibControlREN(visa::ViSession session, visa::ViUInt16 mode);
    virtual visa::ViStatus Lock(visa::ViSession session, visa::ViAccessMode type, visa::ViUInt32 timeout,
                                const char* requestedKey, char* accessKey);
    virtual visa::ViStatus Unlock(visa::ViSession session);

private:
    // Calls the entry point when the driver is loaded, else answers a system error; keeps the status.
    template <typename Entry, typename... Args>
    visa::ViStatus Call(Entry entry, Args... args);

    struct EntryPoints {
        visa::OpenDefaultRMFn openDefaultRM = nullptr;
        visa::OpenFn open = nullptr;
        visa::CloseFn close = nullptr;
        visa::FindRsrcFn findRsrc = nullptr;
        visa::FindNextFn findNext = nullptr;
        visa::WriteFn write = nullptr;
        visa::ReadFn read = nullptr;
        visa::SetAttributeFn setAttribute = nullptr;
        visa::GetAttributeFn getAttribute = nullptr;
        visa::EnableEventFn enableEvent = nullptr;
        visa::WaitOnEventFn waitOnEvent = nullptr;
        visa::ReadSTBFn readSTB = nullptr;
        visa::StatusDescFn statusDesc = nullptr;
        visa::GpibControlRENFn gpibControlREN = nullptr;
        visa::LockFn lock = nullptr;
        visa::UnlockFn unlock = nullptr;
    } m_entry;
};

}
