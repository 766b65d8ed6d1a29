/*
 * Carries a link's transfers through the driver's SendTo and ReceiveFrom, which address the
 * instrument anew each time, since the link holds a bus address and no device handle. Status and
 * time-out live in the driver, so GetErrorState reflects the driver's latest recorded status,
 * whichever user of that driver caused it.
 */
#include "engine/lib488/LinkCEC.h"

#include "engine/lib488/BusLog.h"
#include "engine/lib488/TextUtil.h"

#include <algorithm>
#include <climits>

namespace lib488 {

CLinkCEC::CLinkCEC(const ILinkInfo& openedFrom, uint8_t address, int board, DriverCEC& driver)
    : CLinkBase(openedFrom), m_address(address), m_board(board), m_driver(driver)
{
    unsigned ms = 1000;
    SetTimeout(ms);
}

CLinkCEC::~CLinkCEC() { m_driver.Transmit("UNT UNL GTL"); }

int CLinkCEC::GetErrorState()
{
    const int status = m_driver.GetStatus();
    return status == 0 || status == cec488::kEndedWithEoi ? 0 : ErrorCode::BusError;
}

bool CLinkCEC::WriteBytes(const char* data, unsigned length)
{
    const bool sent = m_driver.SendTo(m_address, data, length);
    LogTransfer("wr: %s res: %d", data, length, sent);
    return sent;
}

bool CLinkCEC::ReadBytes(char* buffer, unsigned capacity, unsigned& received)
{
    // ReceiveFrom keeps one byte for the terminator itself, so it gets the full buffer size back:
    // a capacity of 63 is passed as 64.
    const bool ok = m_driver.ReceiveFrom(m_address, buffer, capacity + 1, received);
    LogTransfer("rd: %s res: %d", buffer, ReplyLength(buffer, received), ok);
    return ok;
}

bool CLinkCEC::ApplyTimeout(unsigned& ms)
{
    // The driver takes a signed value; without the limit, a request above INT_MAX could arrive as
    // a negative time-out.
    m_driver.SetTimeout(static_cast<int>(std::min<unsigned>(ms, INT_MAX)));
    return true;
}

bool CLinkCEC::PollSRQ()
{
    const bool request = m_driver.Srq();
    BusLog().Line("srq: %d", request);
    return request;
}

}
