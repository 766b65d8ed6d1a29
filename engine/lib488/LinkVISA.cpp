/*
 * Carries out the transfers, time-out and service-request polling of one open VISA session. The
 * constructor queues service-request events and locks the session, PollSRQ later takes from that
 * queue, and the destructor releases the lock before closing. The link owns the session but only
 * refers to the driver, which must outlive it.
 */
#include "engine/lib488/LinkVISA.h"

#include "engine/lib488/BusLog.h"
#include "engine/lib488/TextUtil.h"

#include <algorithm>

namespace lib488 {

CLinkVISA::CLinkVISA(const ILinkInfo& openedFrom, visa::ViSession session, DriverVISA& driver)
    : CLinkBase(openedFrom), m_session(session), m_driver(driver)
{
    m_driver.EnableEvent(m_session, visa::kEventServiceRequest, visa::kQueue, 0);
    m_driver.Lock(m_session, visa::kExclusiveLock, 0, nullptr, nullptr);
}

CLinkVISA::~CLinkVISA()
{
    if (m_session == 0) return;
    // Unlocking and returning to local control still need the session, so Close comes last.
    m_driver.Unlock(m_session);
    m_driver.GpibControlREN(m_session, visa::kGpibRenDeassert);
    m_driver.Close(m_session);
}

int CLinkVISA::GetErrorState() { return m_driver.GetStatus() != visa::kSuccess ? ErrorCode::BusError : 0; }

bool CLinkVISA::WriteBytes(const char* data, unsigned length)
{
    visa::ViUInt32 written = 0;
    const visa::ViStatus status =
        m_driver.Write(m_session, reinterpret_cast<const unsigned char*>(data), length, &written);
    LogTransfer("wr: %s res: %d", data, length, status);
    return status == visa::kSuccess;
}

bool CLinkVISA::ReadBytes(char* buffer, unsigned capacity, unsigned& received)
{
    visa::ViUInt32 count = 0;
    const visa::ViStatus status = m_driver.Read(m_session, reinterpret_cast<unsigned char*>(buffer), capacity, &count);
    // Capped so that the length used for the log below never exceeds the buffer.
    received = std::min<visa::ViUInt32>(count, capacity);
    if (status != visa::kSuccess) {
        LogError("rd: ");
        return false;
    }
    LogTransfer("rd: %s res: %d", buffer, ReplyLength(buffer, received), 0);
    return true;
}

bool CLinkVISA::ApplyTimeout(unsigned& ms)
{
    // A refused value is reported as 0; if only the read-back fails, ms keeps the requested value.
    if (m_driver.SetAttribute(m_session, visa::kAttrTimeoutValue, ms) != visa::kSuccess) {
        ms = 0;
        return false;
    }
    visa::ViUInt32 inForce = 0;
    if (m_driver.GetAttribute(m_session, visa::kAttrTimeoutValue, &inForce) != visa::kSuccess) return false;
    ms = inForce;
    return true;
}

bool CLinkVISA::PollSRQ()
{
    // A time-out of 0 makes this a look into the queue and not a wait.
    const visa::ViStatus status = m_driver.WaitOnEvent(m_session, visa::kEventServiceRequest, 0, nullptr, nullptr);
    BusLog().Line("srq: %d", status);
    // A warning still hands over a request ("more are queued"); only an error means none came.
    if (status < visa::kSuccess) return false;
    visa::ViUInt16 statusByte = 0;
    m_driver.ReadSTB(m_session, &statusByte);
    return true;
}

}
