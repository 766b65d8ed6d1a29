#pragma once
// A link to a VISA instrument: a session with service-request events queued, locked exclusively for its
// whole life so that no other program talks to the instrument meanwhile.
#include "engine/lib488/DriverVISA.h"
#include "engine/lib488/LinkBase.h"

namespace lib488 {

class CLinkVISA final : public CLinkBase {
public:
    CLinkVISA(const ILinkInfo& openedFrom, visa::ViSession session, DriverVISA& driver);
    // Unlocks, hands the bus back to local control and closes the session.
    ~CLinkVISA() override;

    IDriver* GetDriver() override { return &m_driver; }
    void* GetHandle() override { return &m_session; }
    int GetErrorState() override;

protected:
    bool WriteBytes(const char* data, unsigned length) override;
    // Any status but success fails, warnings included: a reply longer than the buffer reads as its first
    // part and a failure.
    bool ReadBytes(char* buffer, unsigned capacity, unsigned& received) override;
    // Sets the time-out, then reads back the value in force.
    bool ApplyTimeout(unsigned& ms) override;
    // Takes one queued service request and serial-polls the instrument to end it.
    bool PollSRQ() override;

private:
    visa::ViSession m_session;
    DriverVISA& m_driver;
};

}
