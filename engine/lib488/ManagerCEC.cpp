/*
 * Finds instruments on one GPIB board through the CEC 488 driver and opens links to them. A scan
 * prepares the board, probes the addresses in turn, queries those that listen and keeps the ones
 * that answer. CreateLink prepares the board again and checks that the address still listens
 * before it makes a link, which refers to the manager's own driver.
 */
#include "engine/lib488/ManagerCEC.h"

#include "engine/lib488/LinkCEC.h"
#include "engine/lib488/TextUtil.h"

namespace lib488 {
namespace {

constexpr unsigned kIdentificationBuffer = 256;
constexpr int kScannedBoard = 0;

}

CManagerCEC::CManagerCEC(const std::string& libraryName)
    : CManagerChildBase(DriverKind::CEC488, InterfaceKind::GPIB), m_driver(libraryName)
{
}

CManagerCEC::~CManagerCEC() { ReleaseOpenLinks(); }

bool CManagerCEC::Initialize()
{
    if (!m_driver.IsLoaded())
        SetLastErrorCode(ErrorCode::LibraryMissing);
    else
        SetLastErrorCode(m_driver.BoardPresent() ? ErrorCode::None : ErrorCode::BusError);
    return GetLastErrorCode() == ErrorCode::None;
}

unsigned CManagerCEC::FindDevices()
{
    ClearDevices();
    m_driver.PrepareBoard(kScannedBoard);
    for (int address = 0; address <= cec488::kLastAddress; ++address) {
        if (!m_driver.ListenerPresent(address)) continue;
        char reply[kIdentificationBuffer] = {};
        unsigned received = 0;
        // A listener that fails the query or the answer is passed over, and the error code stays
        // as it was.
        if (!m_driver.SendTo(address, "*IDN?", 5) ||
            !m_driver.ReceiveFrom(address, reply, kIdentificationBuffer, received))
            continue;
        // SetFromIdentification trims blanks alone, so a line feed left here would end up in the
        // firmware version.
        StripNewline(reply, received);
        auto info = std::make_unique<CLinkInfoCEC>(kScannedBoard, static_cast<uint8_t>(address));
        info->SetFromIdentification(reply, GetDriverKind(), GetInterfaceKind());
        Keep(std::move(info));
    }
    return GetDeviceCount();
}

std::unique_ptr<CLinkBase> CManagerCEC::CreateLink(const CLinkInfo& kept)
{
    const auto* info = dynamic_cast<const CLinkInfoCEC*>(&kept);
    if (!info) return nullptr;
    m_driver.PrepareBoard(info->GetBoard());
    if (!m_driver.ListenerPresent(info->GetAddress())) {
        SetLastErrorCode(ErrorCode::BusError);
        return nullptr;
    }
    SetLastErrorCode(ErrorCode::None);
    return std::make_unique<CLinkCEC>(kept, info->GetAddress(), info->GetBoard(), m_driver);
}

}
