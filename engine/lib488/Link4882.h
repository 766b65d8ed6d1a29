#pragma once
// A link to a GPIB instrument through an NI-488.2 device descriptor.
#include "engine/lib488/Driver4882.h"
#include "engine/lib488/LinkBase.h"

namespace lib488 {

class CLink4882 final : public CLinkBase {
public:
    // Sets the time-out to 1000 ms.
    CLink4882(const ILinkInfo& openedFrom, int descriptor, int board, Driver4882& driver);
    // Takes the descriptor offline.
    ~CLink4882() override;

    IDriver* GetDriver() override { return &m_driver; }
    void* GetHandle() override { return &m_descriptor; }
    int GetErrorState() override;

    // The step of the driver's time-out table at or above ms, and its code.
    static unsigned TimeoutStep(unsigned ms, int* code = nullptr);

protected:
    bool WriteBytes(const char* data, unsigned length) override;
    // The result is the driver's completion bit: a read that timed out after part of a reply keeps that
    // part and succeeds.
    bool ReadBytes(char* buffer, unsigned capacity, unsigned& received) override;
    bool ApplyTimeout(unsigned& ms) override;
    // The board's service-request bit; the request ends when the caller clears its cause.
    bool PollSRQ() override;

private:
    int m_descriptor;
    int m_board;
    Driver4882& m_driver;
};

}
