/*
 * Finds instruments of one interface kind through VISA and opens sessions to them. Initialize
 * opens the resource manager that later finds and opens go through. A scan walks the find list,
 * opens each resource briefly to ask for its identification and keeps the name of those that
 * answer; CreateLink opens such a name again for a lasting link.
 */
#include "engine/lib488/ManagerVISA.h"

#include "engine/lib488/LinkVISA.h"
#include "engine/lib488/TextUtil.h"

namespace lib488 {
namespace {

constexpr visa::ViUInt32 kOpenTimeoutMs = 300;
constexpr unsigned kIdentificationBuffer = 256;
// A find that reports more matches than any bus holds is not believed beyond this.
constexpr visa::ViUInt32 kMaxResources = 1024;

}

CManagerVISA::CManagerVISA(int interfaceKind, const std::string& libraryName)
    : CManagerChildBase(DriverKind::VISA, interfaceKind), m_driver(libraryName)
{
}

CManagerVISA::~CManagerVISA()
{
    // Closing the resource manager also closes the sessions opened through it, so the links, which
    // still use theirs, go first.
    ReleaseOpenLinks();
    if (m_resourceManager != 0) m_driver.Close(m_resourceManager);
}

bool CManagerVISA::Initialize()
{
    if (!m_driver.IsLoaded()) {
        SetLastErrorCode(ErrorCode::LibraryMissing);
        return false;
    }
    visa::ViSession resourceManager = 0;
    if (m_driver.OpenDefaultRM(&resourceManager) != visa::kSuccess) {
        SetLastErrorCode(ErrorCode::BusError);
        return false;
    }
    // Stored on success alone, so that 0 keeps meaning that there is nothing to scan with or to
    // close.
    m_resourceManager = resourceManager;
    SetLastErrorCode(ErrorCode::None);
    return true;
}

std::string CManagerVISA::GetFindExpression() const
{
    if (GetInterfaceKind() == InterfaceKind::USB) return "USB?*INSTR{VI_ATTR_MANF_ID==" + m_manufacturerId + "}";
    return "GPIB?*INSTR";
}

unsigned CManagerVISA::FindDevices()
{
    ClearDevices();
    if (m_resourceManager == 0) return 0;
    visa::ViFindList list = 0;
    visa::ViUInt32 matches = 0;
    char resourceName[visa::kFindBufferLength] = {};
    visa::ViStatus found = m_driver.FindRsrc(m_resourceManager, GetFindExpression().c_str(), &list, &matches,
                                             resourceName);
    // FindRsrc has already delivered the first name, so each round identifies the name at hand and
    // then fetches the next. With 3 matches, 3 names are identified; a failed FindNext ends the
    // loop early.
    for (visa::ViUInt32 i = 0; i < matches && i < kMaxResources && found == visa::kSuccess; ++i) {
        resourceName[visa::kFindBufferLength - 1] = '\0';
        Keep(Identify(resourceName));
        found = m_driver.FindNext(list, resourceName);
    }
    if (list != 0) m_driver.Close(list);
    return GetDeviceCount();
}

std::unique_ptr<CLinkInfoVISA> CManagerVISA::Identify(const char* resourceName)
{
    visa::ViSession session = 0;
    if (m_driver.Open(m_resourceManager, resourceName, visa::kNoLock, kOpenTimeoutMs, &session) != visa::kSuccess)
        session = 0;  // released below all the same: the driver answers that it is no session
    std::unique_ptr<CLinkInfoVISA> info;
    static constexpr char kQuery[] = "*IDN?";
    char reply[kIdentificationBuffer] = {};
    visa::ViUInt32 written = 0;
    visa::ViUInt32 received = 0;
    // The length 5 leaves out the terminator of kQuery, and the read leaves one byte of reply free
    // for its own. Each step runs only if the one before it succeeded.
    if (session != 0 &&
        m_driver.Write(session, reinterpret_cast<const unsigned char*>(kQuery), 5, &written) == visa::kSuccess &&
        m_driver.Read(session, reinterpret_cast<unsigned char*>(reply), kIdentificationBuffer - 1, &received) ==
            visa::kSuccess) {
        TerminateReply(reply, kIdentificationBuffer, received);
        info = std::make_unique<CLinkInfoVISA>(resourceName);
        info->SetFromIdentification(reply, GetDriverKind(), GetInterfaceKind());
    }
    m_driver.GpibControlREN(session, visa::kGpibRenDeassert);
    m_driver.Close(session);
    return info;
}

std::unique_ptr<CLinkBase> CManagerVISA::CreateLink(const CLinkInfo& kept)
{
    const auto* info = dynamic_cast<const CLinkInfoVISA*>(&kept);
    if (!info) return nullptr;
    visa::ViSession session = 0;
    // Opened without a lock because the link's constructor asks for the exclusive one itself. Once
    // made, the link owns the session and closes it in its destructor.
    if (m_driver.Open(m_resourceManager, info->GetResourceName().c_str(), visa::kNoLock, kOpenTimeoutMs, &session) !=
        visa::kSuccess) {
        SetLastErrorCode(ErrorCode::OpenRefused);
        return nullptr;
    }
    SetLastErrorCode(ErrorCode::None);
    return std::make_unique<CLinkVISA>(kept, session, m_driver);
}

}
