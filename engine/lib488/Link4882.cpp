/*
 * Carries a link's transfers over an NI-488.2 device descriptor and judges them by the status word
 * that each driver call returns. A write or a time-out change succeeds when the error bit is
 * clear, a read when the completion bit is set. Service requests are polled on the board instead,
 * because the request line is shared by the whole bus.
 */
#include "engine/lib488/Link4882.h"

#include "engine/lib488/BusLog.h"
#include "engine/lib488/TextUtil.h"

#include <algorithm>

namespace lib488 {

CLink4882::CLink4882(const ILinkInfo& openedFrom, int descriptor, int board, Driver4882& driver)
    : CLinkBase(openedFrom), m_descriptor(descriptor), m_board(board), m_driver(driver)
{
    unsigned ms = 1000;
    // This reaches ApplyTimeout of this class even during construction, and needs the descriptor
    // and driver members, which are already set.
    SetTimeout(ms);
}

CLink4882::~CLink4882() { m_driver.ibonl(m_descriptor, 0); }

int CLink4882::GetErrorState() { return (m_driver.Status() & ni4882::kErr) ? ErrorCode::BusError : 0; }

// The first step whose upTo is not below ms wins, so the table must stay in ascending order. A
// request of 500 gives 1000 with code 11, 0 gives 1 with code 5, and 300001 passes every step and
// keeps the preset 1000000 with code 17.
unsigned CLink4882::TimeoutStep(unsigned ms, int* code)
{
    struct Step {
        unsigned upTo;  // the largest request this step serves
        unsigned value;
        int code;
    };
    // Code 6 (3 ms) is never given: up to 3 ms becomes 1 ms.
    static constexpr Step kSteps[] = {
        {3, 1, 5},          {10, 10, 7},          {30, 30, 8},           {100, 100, 9},
        {300, 300, 10},     {1000, 1000, 11},     {3000, 3000, 12},      {10000, 10000, 13},
        {30000, 30000, 14}, {100000, 100000, 15}, {300000, 300000, 16},
    };
    Step chosen{0, 1000000, 17};
    for (const Step& step : kSteps) {
        if (ms <= step.upTo) {
            chosen = step;
            break;
        }
    }
    if (code) *code = chosen.code;
    return chosen.value;
}

bool CLink4882::WriteBytes(const char* data, unsigned length)
{
    const int status = m_driver.ibwrt(m_descriptor, data, static_cast<long>(length));
    LogTransfer("wr: %s res: %d", data, length, status);
    return (status & ni4882::kErr) == 0;
}

bool CLink4882::ReadBytes(char* buffer, unsigned capacity, unsigned& received)
{
    const int status = m_driver.ibrd(m_descriptor, buffer, static_cast<long>(capacity));
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned number.
    received = std::min(static_cast<unsigned>(std::max(m_driver.Count(), 0)), capacity);
    if ((status & ni4882::kErr) == 0)
        LogTransfer("rd: %s res: %d", buffer, ReplyLength(buffer, received), status);
    else
        LogError("rd: ");
    return (status & ni4882::kCmpl) != 0;
}

bool CLink4882::ApplyTimeout(unsigned& ms)
{
    int code = 0;
    ms = TimeoutStep(ms, &code);
    return (m_driver.ibconfig(m_descriptor, ni4882::kIbcTmo, code) & ni4882::kErr) == 0;
}

bool CLink4882::PollSRQ()
{
    // An empty wait mask makes ibwait return the current status at once instead of blocking.
    const int status = m_driver.ibwait(m_board, 0);
    BusLog().Line("srq: %d", status);
    return (status & ni4882::kSrqi) != 0;
}

}
