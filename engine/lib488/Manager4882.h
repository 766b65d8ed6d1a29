#pragma once
// The NI-488.2 back end's child manager: it scans boards 0 and 1 for listeners and opens links as device
// descriptors. A compatibility library that a CEC 488 installation brings is left to the CEC back end.
#include "engine/lib488/Driver4882.h"
#include "engine/lib488/ManagerChildBase.h"

#include <cstdint>

namespace lib488 {

// A GPIB instrument on an NI-488.2 board.
class CLinkInfo4882 final : public CLinkInfo {
public:
    CLinkInfo4882(int board, uint8_t primary, uint8_t secondary)
        : m_board(board), m_primary(primary), m_secondary(secondary)
    {
    }
    int GetBoard() const { return m_board; }
    uint8_t GetPrimary() const { return m_primary; }
    uint8_t GetSecondary() const { return m_secondary; }

private:
    int m_board;
    uint8_t m_primary;
    uint8_t m_secondary;  // 0, or 0x60 to 0x7E
};

class CManager4882 final : public CManagerChildBase {
public:
    explicit CManager4882(const std::string& libraryName = kNi4882Library);
    ~CManager4882() override;

    // Error 2 unless the library is usable and its product name does not say "CEC488".
    bool Initialize() override;
    // Error 0 and true when the last call left no error; else logs the status and error, takes the handle
    // offline and gives error 3.
    bool CheckStatus(int handle);
    unsigned FindDevices() override;

    Driver4882& Driver() { return m_driver; }

protected:
    std::unique_ptr<CLinkBase> CreateLink(const CLinkInfo& kept) override;

private:
    void ScanBoard(int board);
    // The description of the listener, or null when it does not take "*IDN?" or does not answer.
    std::unique_ptr<CLinkInfo4882> Identify(int board, uint8_t primary, uint8_t secondary);

    Driver4882 m_driver;
};

}
