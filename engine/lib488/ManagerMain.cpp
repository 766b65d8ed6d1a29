/*
 * Joins several bus back ends behind one manager, which GetManager creates on first use. The
 * constructor probes the driver libraries and keeps the children that initialize; later calls
 * reach those children in order through Ask, which contains exceptions and collects error codes.
 * Opening and closing stop at the first child that succeeds, while scanning and clearing visit all
 * of them.
 */
#include "engine/lib488/ManagerMain.h"

#include "engine/lib488/BusLog.h"
#include "engine/lib488/DriverBase.h"
#include "engine/lib488/Manager4882.h"
#include "engine/lib488/ManagerCEC.h"
#include "engine/lib488/ManagerVISA.h"
#include "engine/lib488/NoThrow.h"

namespace lib488 {

std::vector<ChildFactory> StandardChildFactories()
{
    // The back ends plug in here with their makers; a library without one gives no child.
    return {
        {kVisaLibrary, [] { return std::make_unique<CManagerVISA>(InterfaceKind::USB); }},
        {kVisaLibrary, [] { return std::make_unique<CManagerVISA>(InterfaceKind::GPIB); }},
        {kNi4882Library, [] { return std::make_unique<CManager4882>(); }},
        {kCecLibrary, [] { return std::make_unique<CManagerCEC>(); }},
    };
}

CManagerMain::CManagerMain(bool log, const std::vector<ChildFactory>& factories)
{
    EnableLog(log);
    for (const ChildFactory& factory : factories) {
        // Each factory has its own guard, so a back end that throws does not keep the later ones
        // from being tried.
        NoThrowDo([&] {
            if (!factory.make) return;
            if (!factory.library.empty() && !os::DynamicLibrary::IsPresent(factory.library)) return;
            std::unique_ptr<CManagerChildBase> child = factory.make();
            if (child && child->Initialize()) m_children.push_back(std::move(child));
        });
    }
}

CManagerMain::~CManagerMain() = default;

template <typename Result, typename Call>
Result CManagerMain::Ask(CManagerChildBase& child, Result failure, Call&& call)
{
    const Result result = NoThrow(failure, [&] { return call(child); });
    // The code is read after an exception too, and an old code counts again if the call did not
    // reset it.
    const int code = child.GetLastErrorCode();
    if (code != ErrorCode::None) m_lastError = code;
    return result;
}

unsigned CManagerMain::FindDevices()
{
    m_deviceCount = 0;
    // Counts are added without comparing instruments, so one that two children find counts twice.
    for (const auto& child : m_children)
        m_deviceCount += Ask(*child, 0u, [](CManagerChildBase& c) { return c.FindDevices(); });
    return m_deviceCount;
}

bool CManagerMain::ClearDevices()
{
    bool cleared = true;
    // Ask stands left of &&, so the remaining children are cleared even after one has failed.
    for (const auto& child : m_children)
        cleared = Ask(*child, false, [](CManagerChildBase& c) { return c.ClearDevices(); }) && cleared;
    return cleared;
}

ILinkInfo* CManagerMain::GetDeviceInfo(unsigned index)
{
    unsigned before = 0;
    for (const auto& child : m_children) {
        const unsigned count = Ask(*child, 0u, [](CManagerChildBase& c) { return c.GetDeviceCount(); });
        // With children of 2 and 3 instruments, index 3 fails 3 < 2, before becomes 2, and 3 - 2 =
        // 1 picks entry 1 of the second child. The subtraction cannot wrap, because before grows
        // only by counts that index has already passed.
        if (index - before < count)
            return Ask(*child, static_cast<ILinkInfo*>(nullptr),
                       [&](CManagerChildBase& c) { return c.GetDeviceInfo(index - before); });
        before += count;
    }
    return nullptr;
}

ILink* CManagerMain::OpenLinkByText(const char* text)
{
    for (const auto& child : m_children) {
        ILink* link = Ask(*child, static_cast<ILink*>(nullptr),
                          [&](CManagerChildBase& c) { return c.OpenLinkByText(text); });
        if (link) return link;
    }
    return nullptr;
}

ILink* CManagerMain::OpenLink(const ILinkInfo* info)
{
    for (const auto& child : m_children) {
        ILink* link = Ask(*child, static_cast<ILink*>(nullptr), [&](CManagerChildBase& c) { return c.OpenLink(info); });
        if (link) return link;
    }
    return nullptr;
}

bool CManagerMain::CloseLink(ILink* link)
{
    for (const auto& child : m_children)
        if (Ask(*child, false, [&](CManagerChildBase& c) { return c.CloseLink(link); })) return true;
    return false;
}

void CManagerMain::EnableLog(bool on)
{
    if (on)
        BusLog().Open();
    else
        BusLog().Close();
}

IManager* GetManager(int, bool log)
{
    return NoThrow(static_cast<IManager*>(nullptr), [&] {
        // The static is built once, so log matters only in the call that builds it; later changes
        // go through EnableLog. If construction throws, the next call tries again.
        static CManagerMain manager(log, StandardChildFactories());
        return static_cast<IManager*>(&manager);
    });
}

}

lib488::IManager* GetBusManager() { return lib488::GetManager(0, false); }
