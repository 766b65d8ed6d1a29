#pragma once
// The instrument-bus library: the public interfaces through which the program finds counters on GPIB and
// USB, opens a byte-level link to one of them and talks to it. Every text is narrow (8-bit).
//
// Interfaces carry only pure virtual operations. Those without a virtual destructor (links, descriptions,
// managers) are never deleted through the interface: a link goes back to the manager's CloseLink.
#include <atomic>

namespace lib488 {

namespace DriverKind {
enum : int { NotIdentified = 0, VISA = 1, NI4882 = 2, CEC488 = 3 };
}
namespace InterfaceKind {
enum : int { None = 0, GPIB = 1, USB = 2 };
}
namespace ErrorCode {
enum : int {
    None = 0,
    OpenRefused = 1,     // the VISA driver refused to open the resource
    LibraryMissing = 2,  // driver library missing or unusable
    BusError = 3,        // bus, board or device error
};
}

// A loaded driver library: its last status and error and their texts, and its version strings.
class IDriver {
public:
    virtual int GetStatus() = 0;
    virtual int GetError() = 0;
    // The text of a code; valid until the next text call on this driver. handle is ILink::GetHandle.
    virtual const char* GetStatusText(void* handle, int code) = 0;
    virtual const char* GetErrorText(void* handle, int code) = 0;
    virtual const char* GetCompanyName() = 0;
    virtual const char* GetProductName() = 0;
    virtual const char* GetFileVersion() = 0;
    virtual ~IDriver() = default;
};

// The description of one instrument: how it is reached and what it said to "*IDN?".
class ILinkInfo {
public:
    virtual int GetDriverKind() const = 0;
    virtual int GetInterfaceKind() const = 0;
    virtual const char* GetManufacturer() const = 0;
    virtual const char* GetModel() const = 0;
    virtual const char* GetSerialNumber() const = 0;
    virtual const char* GetFirmwareVersion() const = 0;
    virtual const char* GetIdentification() const = 0;
    // "<driver kind>;<interface kind>;<identification>;<manufacturer>;<model>;<serial>;<firmware>";
    // fails, writing nothing, unless the text and its terminator fit into size bytes.
    virtual bool ToText(char* buffer, unsigned size) const = 0;
    // Reads the text form; fails, changing nothing, unless it has exactly seven fields.
    virtual bool FromText(const char* text) = 0;
    // The seven values are equal (case-sensitive); bus addresses take no part.
    virtual bool IsSameAs(const ILinkInfo* other) const = 0;

protected:
    ~ILinkInfo() = default;
};

// An open link to one instrument. Every operation returns true on success.
class ILink {
public:
    virtual ILinkInfo* GetInfo() = 0;
    virtual IDriver* GetDriver() = 0;
    virtual void* GetHandle() = 0;
    // 0, or 3 when the driver's last operation failed.
    virtual int GetErrorState() = 0;
    virtual bool Write(const char* data, unsigned length) = 0;
    virtual bool WriteString(const char* text) = 0;
    // Reads one reply. The buffer is always terminated after the received bytes (a final line feed
    // becomes the terminator); count, when given, receives the number of bytes received (0 on failure).
    // A buffer of fewer than two bytes holds no reply: the read fails.
    virtual bool Read(char* buffer, unsigned size, unsigned* count) = 0;
    virtual bool Read(char* buffer, unsigned size) = 0;
    // WriteString, then Read only when the write succeeded; the buffer is terminated either way.
    virtual bool Query(const char* command, char* buffer, unsigned size, unsigned* count) = 0;
    virtual bool Query(const char* command, char* buffer, unsigned size) = 0;
    // Sets the I/O time-out; ms becomes the value actually in force.
    virtual bool SetTimeout(unsigned& ms) = 0;
    // True when the instrument is requesting service.
    virtual bool CheckSRQ() = 0;
    // Polls CheckSRQ until it is true (true) or abort is set (false); abort is tested before the first
    // poll and after every unsuccessful one.
    virtual bool WaitSRQ(const std::atomic<bool>& abort) = 0;
    // Polls CheckSRQ until it is true (true) or ms milliseconds of the monotonic clock have passed (false).
    virtual bool WaitSRQ(int ms) = 0;

protected:
    ~ILink() = default;
};

// The operations common to the manager and its per-bus children.
class IManagerChild {
public:
    // Scans every bus; returns (and keeps) the number of instruments found.
    virtual unsigned FindDevices() = 0;
    // Forgets every kept description.
    virtual bool ClearDevices() = 0;
    virtual unsigned GetDeviceCount() = 0;
    // The index-th kept description; null past the end. Valid until the next ClearDevices or FindDevices.
    virtual ILinkInfo* GetDeviceInfo(unsigned index) = 0;
    // Opens the link that a ToText text describes; null when no kept instrument matches.
    virtual ILink* OpenLinkByText(const char* text) = 0;
    // Opens the link to the kept instrument that IsSameAs info; null when none.
    virtual ILink* OpenLink(const ILinkInfo* info) = 0;
    // Closes and deletes a link that this manager opened; false (and nothing done) for any other.
    virtual bool CloseLink(ILink* link) = 0;
    virtual int GetLastErrorCode() = 0;

protected:
    ~IManagerChild() = default;
};

class IManager : public IManagerChild {
public:
    virtual void EnableLog(bool on) = 0;
    virtual const char* GetVersion() = 0;

protected:
    ~IManager() = default;
};

// The one bus manager, built on the first call (later calls ignore both arguments) and destroyed at
// process exit; null only when it could not be built.
IManager* GetManager(int reserved, bool log);

}  // namespace lib488

// The bus manager as the program uses it: GetManager(0, false), with the log off.
lib488::IManager* GetBusManager();
