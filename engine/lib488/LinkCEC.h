#pragma once
// A link to a GPIB instrument through the CEC 488 driver: every transfer addresses the instrument first.
#include "engine/lib488/DriverCEC.h"
#include "engine/lib488/LinkBase.h"

#include <cstdint>

namespace lib488 {

class CLinkCEC final : public CLinkBase {
public:
    // Sets the time-out to 1000 ms.
    CLinkCEC(const ILinkInfo& openedFrom, uint8_t address, int board, DriverCEC& driver);
    // Untalks and unlistens the bus and returns the instrument to local control.
    ~CLinkCEC() override;

    IDriver* GetDriver() override { return &m_driver; }
    void* GetHandle() override { return &m_address; }
    // 3 after a failed transfer; a read that ended with EOI is no failure.
    int GetErrorState() override;

protected:
    bool WriteBytes(const char* data, unsigned length) override;
    bool ReadBytes(char* buffer, unsigned capacity, unsigned& received) override;
    // The driver takes the value as it is.
    bool ApplyTimeout(unsigned& ms) override;
    // True while a device requests service; there is no serial poll.
    bool PollSRQ() override;

private:
    uint8_t m_address;
    int m_board;
    DriverCEC& m_driver;
};

}
