/*
 * Wraps the CEC library's entry points in calls that do nothing or answer false while the driver
 * is not loaded, and combines them into addressed transfers. A transfer first transmits a command
 * that names talker and listener, and moves data only when that command returned status 0.
 * Transmit, TArray and RArray each store their status, which GetStatus and GetError then return.
 * The other wrappers leave that status alone.
 */
#include "engine/lib488/DriverCEC.h"

#include "engine/lib488/BusLog.h"
#include "engine/lib488/TextUtil.h"

#include <algorithm>
#include <string>

namespace lib488 {

DriverCEC::DriverCEC(const std::string& libraryName) : DriverBase(libraryName)
{
    Require(m_entry.boardPresent, "ieee488_board_present");
    Require(m_entry.listenerPresent, "ieee488_listener_present");
    Require(m_entry.boardSelect, "ieee488_boardselect");
    Require(m_entry.initialize, "ieee488_initialize");
    Require(m_entry.transmit, "ieee488_transmit");
    Require(m_entry.setTimeout, "ieee488_settimeout");
    Require(m_entry.setOutputEOS, "ieee488_setoutputEOS");
    Require(m_entry.setInputEOS, "ieee488_setinputEOS");
    Require(m_entry.tarray, "ieee488_tarray");
    Require(m_entry.rarray, "ieee488_rarray");
    Require(m_entry.srq, "ieee488_srq");
    // Until the first transfer the last status is the time-out bit, so a driver that has done
    // nothing yet does not read as successful.
    SetLastStatus(cec488::kTimeoutOrNoListener);
}

bool DriverCEC::BoardPresent() { return IsLoaded() && m_entry.boardPresent() != 0; }

bool DriverCEC::ListenerPresent(int address) { return IsLoaded() && m_entry.listenerPresent(address) != 0; }

void DriverCEC::BoardSelect(int board)
{
    if (IsLoaded()) m_entry.boardSelect(board);
}

void DriverCEC::Initialize(int board, int level)
{
    if (IsLoaded()) m_entry.initialize(board, level);
}

int DriverCEC::Transmit(const char* command)
{
    int status = cec488::kTimeoutOrNoListener;
    // The length passed is a constant, not the length of command, so command must be
    // null-terminated.
    if (IsLoaded()) m_entry.transmit(command, cec488::kMaxCommandLength, &status);
    SetLastStatus(status);
    return status;
}

void DriverCEC::SetTimeout(int ms)
{
    if (IsLoaded()) m_entry.setTimeout(ms);
}

void DriverCEC::SetOutputEOS(int first, int second)
{
    if (IsLoaded()) m_entry.setOutputEOS(first, second);
}

void DriverCEC::SetInputEOS(int character)
{
    if (IsLoaded()) m_entry.setInputEOS(character);
}

int DriverCEC::TArray(const char* data, long count, bool assertEoi)
{
    int status = cec488::kTimeoutOrNoListener;
    if (IsLoaded()) m_entry.tarray(data, count, assertEoi ? 1 : 0, &status);
    SetLastStatus(status);
    return status;
}

int DriverCEC::RArray(char* buffer, long maxCount, long& received)
{
    int status = cec488::kTimeoutOrNoListener;
    // Cleared first so that a driver that is not loaded reports no bytes.
    received = 0;
    if (IsLoaded()) m_entry.rarray(buffer, maxCount, &received, &status);
    SetLastStatus(status);
    return status;
}

bool DriverCEC::Srq() { return IsLoaded() && m_entry.srq() != 0; }

void DriverCEC::PrepareBoard(int board)
{
    // The calls after Initialize take no board number, so the board must be selected before them.
    // Only Transmit records a status, so GetStatus afterwards tells how the REN command went.
    BoardSelect(board);
    Initialize(board, 0);
    Transmit("REN");
    SetOutputEOS(0, 0);
    SetInputEOS(0);
}

bool DriverCEC::SendTo(int address, const char* data, unsigned length)
{
    // For address 5 the command is "MTA LISTEN 5": the computer becomes the talker and the
    // instrument the listener, which TArray needs before it may send.
    int status = Transmit(("MTA LISTEN " + std::to_string(address)).c_str());
    if (status == 0) status = TArray(data, static_cast<long>(length), true);
    LogTransfer("wr: %s, st: %d", data, length, status);
    return status == 0;
}

bool DriverCEC::ReceiveFrom(int address, char* buffer, unsigned size, unsigned& count)
{
    count = 0;
    if (!buffer || size == 0) return false;
    buffer[0] = '\0';
    if (Transmit(("MLA TALK " + std::to_string(address)).c_str()) != 0) return false;
    long received = 0;
    const int status = RArray(buffer, static_cast<long>(size - 1), received);
    // The driver's count is forced into the buffer before it is used as an index. With size 10 and
    // a reported 12, count becomes 9 and the terminator goes into the last byte; a negative count
    // becomes 0.
    count = static_cast<unsigned>(std::clamp<long>(received, 0, static_cast<long>(size - 1)));
    buffer[count] = '\0';
    LogTransfer("rd: %s, st: %d", buffer, ReplyLength(buffer, count), status);
    // This compares the whole status, not one bit: 32 alone is success, but 33 has another bit set
    // and fails.
    return status == 0 || status == cec488::kEndedWithEoi;
}

const char* DriverCEC::GetStatusText(void*, int code)
{
    // Zero has no bit set, so the table holds no text for it and it is answered here.
    if (code == 0) return KeepStatusText("OK");
    return JoinBitTexts(static_cast<unsigned>(code),
                        {
                            {cec488::kIllegalSyntax, "Illegal command syntax"},
                            {cec488::kNotTalker, "Tried to send data when not a talker"},
                            {cec488::kQuotedInList, "A quoted string or END command was found in a LISTEN or TALK list"},
                            {cec488::kTimeoutOrNoListener, "Timeout or no devices listening"},
                            {cec488::kUnknownCommand, "Unknown command"},
                            {cec488::kEndedWithEoi, "Successful transfer ended with EOI"},
                        });
}

}
