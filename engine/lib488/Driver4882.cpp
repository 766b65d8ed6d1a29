/*
 * Binds the NI-488.2 entry points once, in the constructor, and forwards calls to them. A single
 * missing symbol marks the whole driver as not loaded, and the wrappers then return a substitute
 * value or do nothing instead of calling through a null pointer. Status, Error and Count read the
 * library's own variables at each call, so they show its current values and must be read before
 * another call changes them. Both text methods return a pointer into one shared string, which the
 * next text call replaces.
 */
#include "engine/lib488/Driver4882.h"

#include <string>

namespace lib488 {

Driver4882::Driver4882(const std::string& libraryName) : DriverBase(libraryName)
{
    // A failed Require does not stop the others; it only clears the loaded flag, and nothing here
    // sets that flag again.
    Require(m_entry.sendIFC, "SendIFC");
    Require(m_entry.findLstn, "FindLstn");
    RequireStatusWord(m_entry.ibsta, "ibsta");
    RequireStatusWord(m_entry.iberr, "iberr");
    RequireStatusWord(m_entry.ibcnt, "ibcnt");
    Require(m_entry.ibonl, "ibonl");
    Require(m_entry.ibclr, "ibclr");
    Require(m_entry.ibwrt, "ibwrt");
    Require(m_entry.ibrd, "ibrd");
    Require(m_entry.ibdev, "ibdev");
    Require(m_entry.ibconfig, "ibconfig");
    Require(m_entry.ibwait, "ibwait");
}

void Driver4882::RequireStatusWord(int*& word, const char* name)
{
    // The first lookup goes through Symbol because Require would mark the driver as not loaded on
    // a miss. Only when the plain name is absent does Require try the second one, for example
    // "user_ibsta" after "ibsta", and a miss there is final.
    word = static_cast<int*>(Symbol(name));
    if (!word) Require(word, ("user_" + std::string(name)).c_str());
}

// The pointer may be followed because IsLoaded() is true only if all three status words were
// found.
int Driver4882::Status() const { return IsLoaded() ? *m_entry.ibsta : ni4882::kErr; }
// Zero is also a real code, which GetErrorText turns into "System error", so it does not show that
// the driver is missing; Status() does.
int Driver4882::Error() const { return IsLoaded() ? *m_entry.iberr : 0; }
int Driver4882::Count() const { return IsLoaded() ? *m_entry.ibcnt : 0; }

void Driver4882::SendIFC(int board)
{
    if (IsLoaded()) m_entry.sendIFC(board);
}

void Driver4882::FindLstn(int board, const ni4882::Addr4882* padList, ni4882::Addr4882* results, int limit)
{
    // Without a driver, results keeps whatever the caller put there, and only Status() tells that
    // no search took place.
    if (IsLoaded()) m_entry.findLstn(board, padList, results, limit);
}

int Driver4882::ibonl(int descriptor, int online)
{
    // Status() yields kErr in the unloaded case, so a caller that tests the returned status word
    // sees a failure.
    return IsLoaded() ? m_entry.ibonl(descriptor, online) : Status();
}

int Driver4882::ibclr(int descriptor) { return IsLoaded() ? m_entry.ibclr(descriptor) : Status(); }

int Driver4882::ibwrt(int descriptor, const void* data, long count)
{
    return IsLoaded() ? m_entry.ibwrt(descriptor, data, count) : Status();
}

int Driver4882::ibrd(int descriptor, void* buffer, long count)
{
    return IsLoaded() ? m_entry.ibrd(descriptor, buffer, count) : Status();
}

int Driver4882::ibdev(int board, int primary, int secondary, int timeout, int endOnLastByte, int endOfString)
{
    // The result is a descriptor and not a status word, so the unloaded case gives kNoBoard where
    // the neighbouring calls give an error status.
    return IsLoaded() ? m_entry.ibdev(board, primary, secondary, timeout, endOnLastByte, endOfString)
                      : ni4882::kNoBoard;
}

int Driver4882::ibconfig(int descriptor, int option, int value)
{
    return IsLoaded() ? m_entry.ibconfig(descriptor, option, value) : Status();
}

int Driver4882::ibwait(int descriptor, int mask) { return IsLoaded() ? m_entry.ibwait(descriptor, mask) : Status(); }

const char* Driver4882::GetStatusText(void*, int code)
{
    // The texts follow the order of the table: 0xC100 gives "NI-488.2 error. + Time limit
    // exceeded. + I/O completed." Bits without an entry, such as 0x0200, are skipped, and a code
    // of 0 gives an empty string.
    return JoinBitTexts(static_cast<unsigned>(code), {
                                                         {0x8000, "NI-488.2 error."},
                                                         {0x4000, "Time limit exceeded."},
                                                         {0x2000, "END or EOS detected."},
                                                         {0x1000, "SRQ interrupt received."},
                                                         {0x0800, "Device requesting service."},
                                                         {0x0100, "I/O completed."},
                                                         {0x0080, "Lockout State."},
                                                         {0x0040, "Remote State."},
                                                         {0x0020, "Controller-In-Charge."},
                                                         {0x0010, "Attention is asserted."},
                                                         {0x0008, "Talker."},
                                                         {0x0004, "Listener."},
                                                         {0x0002, "Device Trigger State."},
                                                         {0x0001, "Device Clear State."},
                                                     });
}

const char* Driver4882::GetErrorText(void*, int code)
{
    struct ErrorText {
        int code;
        const char* text;
    };
    // The codes have gaps (9, 13 and 15, for instance), so entries are searched by code and not
    // indexed by it.
    static constexpr ErrorText kTexts[] = {
        {0, "System error"},
        {1, "Function requires GPIB interface to be CIC"},
        {2, "No Listeners on the GPIB"},
        {3, "GPIB interface not addressed correctly"},
        {4, "Invalid argument to function call"},
        {5, "GPIB interface not System Controller as required"},
        {6, "I/O operation aborted (timeout)"},
        {7, "Nonexistent GPIB interface"},
        {8, "DMA error"},
        {10, "Asynchronous I/O in progress"},
        {11, "No capability for operation"},
        {12, "File system error"},
        {14, "GPIB bus error"},
        {16, "SRQ stuck in ON position"},
        {20, "Table problem"},
        {21, "Interface is locked"},
        {22, "ibnotify callback failed to rearm"},
        {23, "Input handle is invalid"},
        {26, "Wait in progress on specified input handle"},
        {27, "The event notification was canceled due to a reset of the interface"},
    };
    for (const ErrorText& entry : kTexts)
        if (entry.code == code) return KeepStatusText(entry.text);
    // Any code absent from the table ends up with this text, negative ones included.
    return KeepStatusText("The interface lost power");
}

}
