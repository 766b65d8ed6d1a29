#pragma once
// The CEC 488 back end's child manager: it finds the listeners on board 0 and opens links that address an
// instrument with GPIB command strings.
#include "engine/lib488/DriverCEC.h"
#include "engine/lib488/ManagerChildBase.h"

#include <cstdint>

namespace lib488 {

class CLinkInfoCEC final : public CLinkInfo {
public:
    CLinkInfoCEC(int board, uint8_t address) : m_board(board), m_address(address) {}
    int GetBoard() const { return m_board; }
    uint8_t GetAddress() const { return m_address; }

private:
    int m_board;
    uint8_t m_address;
};

class CManagerCEC final : public CManagerChildBase {
public:
    explicit CManagerCEC(const std::string& libraryName = kCecLibrary);
    ~CManagerCEC() override;

    // Error 2 without a usable library, 3 when it reports no board.
    bool Initialize() override;
    // Asks every listener of board 0 for its identification.
    unsigned FindDevices() override;

    DriverCEC& Driver() { return m_driver; }

protected:
    // Error 3 and no link when the instrument no longer listens.
    std::unique_ptr<CLinkBase> CreateLink(const CLinkInfo& kept) override;

private:
    DriverCEC m_driver;
};

}
