/*
 * Finds GPIB instruments through the NI-488.2 library and opens device descriptors for them. A
 * scan clears each board's bus, asks which addresses listen and sends each listener an
 * identification query; those that answer are kept, and CreateLink later reopens one by its stored
 * address. CheckStatus judges the status that the last driver call left, so it has to follow the
 * call in question directly.
 */
#include "engine/lib488/Manager4882.h"

#include "engine/lib488/BusLog.h"
#include "engine/lib488/Link4882.h"
#include "engine/lib488/TextUtil.h"

#include <algorithm>
#include <array>

namespace lib488 {
namespace {

constexpr int kBoards = 2;
constexpr unsigned kIdentificationBuffer = 256;

int OpenDevice(Driver4882& driver, int board, uint8_t primary, uint8_t secondary)
{
    // The 1 raises EOI with the last byte written, and the 0 sets no end-of-string character.
    return driver.ibdev(board, primary, secondary, ni4882::kTimeout100ms, 1, 0);
}

}

CManager4882::CManager4882(const std::string& libraryName)
    : CManagerChildBase(DriverKind::NI4882, InterfaceKind::GPIB), m_driver(libraryName)
{
}

// m_driver is destroyed before the base class destructor runs, so the links that use it must go
// now.
CManager4882::~CManager4882() { ReleaseOpenLinks(); }

bool CManager4882::Initialize()
{
    const bool usable = m_driver.IsLoaded() && std::string(m_driver.GetProductName()).find("CEC488") == std::string::npos;
    SetLastErrorCode(usable ? ErrorCode::None : ErrorCode::LibraryMissing);
    return usable;
}

bool CManager4882::CheckStatus(int handle)
{
    const int status = m_driver.Status();
    if ((status & ni4882::kErr) == 0) {
        SetLastErrorCode(ErrorCode::None);
        return true;
    }
    if (BusLog().IsOpen()) {
        BusLog().Line("sta:[%d] %s ", status, m_driver.GetStatusText(nullptr, status));
        const int error = m_driver.Error();
        BusLog().Line("err:[%d] %s ", error, m_driver.GetErrorText(nullptr, error));
    }
    // Status and error are logged before this, because ibonl is a driver call itself and replaces
    // them.
    m_driver.ibonl(handle, 0);
    SetLastErrorCode(ErrorCode::BusError);
    return false;
}

unsigned CManager4882::FindDevices()
{
    ClearDevices();
    for (int board = 0; board < kBoards; ++board) ScanBoard(board);
    return GetDeviceCount();
}

void CManager4882::ScanBoard(int board)
{
    m_driver.SendIFC(board);
    if (!CheckStatus(board)) return;
    std::array<ni4882::Addr4882, 32> addresses{};
    // Addresses 0 to 30 fill 31 entries; the last entry holds the mark that ends the list for
    // FindLstn.
    for (int primary = 0; primary <= 30; ++primary) addresses[primary] = static_cast<ni4882::Addr4882>(primary);
    addresses[31] = ni4882::kNoAddress;
    std::array<ni4882::Addr4882, ni4882::kMaxListeners> listeners{};
    listeners.fill(ni4882::kNoAddress);
    m_driver.FindLstn(board, addresses.data(), listeners.data(), ni4882::kMaxListeners);
    if (!CheckStatus(board)) return;
    // The driver's count is not believed beyond the list it filled.
    const int found = std::clamp(m_driver.Count(), 0, ni4882::kMaxListeners);
    // The low byte is the primary address and the high byte the secondary: 0x6005 gives primary 5
    // and secondary 0x60. Keep drops the null of a listener that could not be identified.
    for (int i = 0; i < found && listeners[i] != ni4882::kNoAddress; ++i)
        Keep(Identify(board, static_cast<uint8_t>(listeners[i] & 0xFF), static_cast<uint8_t>(listeners[i] >> 8)));
}

std::unique_ptr<CLinkInfo4882> CManager4882::Identify(int board, uint8_t primary, uint8_t secondary)
{
    const int descriptor = OpenDevice(m_driver, board, primary, secondary);
    std::unique_ptr<CLinkInfo4882> info;
    if (CheckStatus(descriptor) && descriptor != ni4882::kNoBoard) {
        m_driver.ibclr(descriptor);
        m_driver.ibwrt(descriptor, "*IDN?", 5);
        char reply[kIdentificationBuffer] = {};
        if (CheckStatus(descriptor)) {
            m_driver.ibrd(descriptor, reply, kIdentificationBuffer - 1);
            if (CheckStatus(descriptor)) {
                // Count belongs to the read just made. A negative value becomes 0 first, since the
                // cast would turn it into a huge length.
                TerminateReply(reply, kIdentificationBuffer, static_cast<unsigned>(std::max(m_driver.Count(), 0)));
                info = std::make_unique<CLinkInfo4882>(board, primary, secondary);
                info->SetFromIdentification(reply, GetDriverKind(), GetInterfaceKind());
            }
        }
    }
    m_driver.ibonl(descriptor, 0);
    return info;
}

std::unique_ptr<CLinkBase> CManager4882::CreateLink(const CLinkInfo& kept)
{
    const auto* info = dynamic_cast<const CLinkInfo4882*>(&kept);
    if (!info) return nullptr;
    const int descriptor = OpenDevice(m_driver, info->GetBoard(), info->GetPrimary(), info->GetSecondary());
    if (!CheckStatus(descriptor)) return nullptr;
    // CheckStatus has just set the code to none, so an invalid descriptor without an error status
    // needs its code set here.
    if (descriptor == ni4882::kNoBoard) {
        SetLastErrorCode(ErrorCode::BusError);
        return nullptr;
    }
    return std::make_unique<CLink4882>(kept, descriptor, info->GetBoard(), m_driver);
}

}
