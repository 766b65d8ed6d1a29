#pragma once
// The CEC 488 driver library: its entry points behind wrappers that call nothing while the driver is not
// loaded, and the addressed transfers the back end builds from them. The last status is preset to
// "time-out or no listener" before every call, so a driver that is not loaded reports that.
#include "engine/lib488/DriverBase.h"
#include "engine/lib488/abi/Cec488Api.h"

namespace lib488 {

class DriverCEC : public DriverBase {
public:
    explicit DriverCEC(const std::string& libraryName = kCecLibrary);

    int GetStatus() override { return DriverBase::GetStatus(); }
    int GetError() override { return DriverBase::GetStatus(); }
    // "OK" for 0, else the texts of the set bits, lowest first, joined with " + ".
    const char* GetStatusText(void* handle, int code) override;
    const char* GetErrorText(void* handle, int code) override { return GetStatusText(handle, code); }

    bool BoardPresent();
    bool ListenerPresent(int address);
    void BoardSelect(int board);
    void Initialize(int board, int level);
    int Transmit(const char* command);
    void SetTimeout(int ms);
    void SetOutputEOS(int first, int second);
    void SetInputEOS(int character);
    int TArray(const char* data, long count, bool assertEoi);
    int RArray(char* buffer, long maxCount, long& received);
    bool Srq();

    // Addresses the instrument as listener and sends the data with EOI on the last byte; true on status 0.
    // Nothing is sent when the instrument could not be addressed.
    bool SendTo(int address, const char* data, unsigned length);
    // Addresses the instrument as talker and receives at most size - 1 bytes, terminated; true on status 0
    // or 32 (ended with EOI). count is never more than size - 1. Nothing is read when the instrument could
    // not be addressed, so no other talker's bytes are taken for its reply.
    bool ReceiveFrom(int address, char* buffer, unsigned size, unsigned& count);
    // Readies board for addressed transfers: selected, initialised, remote enabled, no end-of-string bytes.
    void PrepareBoard(int board);

private:
    struct EntryPoints {
        cec488::BoardPresentFn boardPresent = nullptr;
        cec488::ListenerPresentFn listenerPresent = nullptr;
        cec488::BoardSelectFn boardSelect = nullptr;
        cec488::InitializeFn initialize = nullptr;
        cec488::TransmitFn transmit = nullptr;
        cec488::SetTimeoutFn setTimeout = nullptr;
        cec488::SetOutputEOSFn setOutputEOS = nullptr;
        cec488::SetInputEOSFn setInputEOS = nullptr;
        cec488::TArrayFn tarray = nullptr;
        cec488::RArrayFn rarray = nullptr;
        cec488::SrqFn srq = nullptr;
    } m_entry;
};

}
