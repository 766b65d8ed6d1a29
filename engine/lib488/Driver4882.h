#pragma once
// The NI-488.2 driver library: its entry points behind wrappers that call nothing while the driver is not
// loaded, and its status words read through the addresses the library exports.
#include "engine/lib488/DriverBase.h"
#include "engine/lib488/abi/Ni4882Api.h"

namespace lib488 {

class Driver4882 : public DriverBase {
public:
    explicit Driver4882(const std::string& libraryName = kNi4882Library);

    int GetStatus() override { return Status(); }
    int GetError() override { return Error(); }
    // The texts of the set bits of a status word, joined with " + ".
    const char* GetStatusText(void* handle, int code) override;
    const char* GetErrorText(void* handle, int code) override;

    // ibsta, iberr and ibcnt; while not loaded: an error status, error 0 and count 0.
    int Status() const;
    int Error() const;
    int Count() const;

    void SendIFC(int board);
    void FindLstn(int board, const ni4882::Addr4882* padList, ni4882::Addr4882* results, int limit);
    int ibonl(int descriptor, int online);
    int ibclr(int descriptor);
    int ibwrt(int descriptor, const void* data, long count);
    int ibrd(int descriptor, void* buffer, long count);
    // A device descriptor, or -1.
    int ibdev(int board, int primary, int secondary, int timeout, int endOnLastByte, int endOfString);
    int ibconfig(int descriptor, int option, int value);
    int ibwait(int descriptor, int mask);

private:
    // The status word under its name, else under its "user_" name.
    void RequireStatusWord(int*& word, const char* name);

    struct EntryPoints {
        ni4882::SendIFCFn sendIFC = nullptr;
        ni4882::FindLstnFn findLstn = nullptr;
        ni4882::IbonlFn ibonl = nullptr;
        ni4882::IbclrFn ibclr = nullptr;
        ni4882::IbwrtFn ibwrt = nullptr;
        ni4882::IbrdFn ibrd = nullptr;
        ni4882::IbdevFn ibdev = nullptr;
        ni4882::IbconfigFn ibconfig = nullptr;
        ni4882::IbwaitFn ibwait = nullptr;
        int* ibsta = nullptr;
        int* iberr = nullptr;
        int* ibcnt = nullptr;
    } m_entry;
};

}
