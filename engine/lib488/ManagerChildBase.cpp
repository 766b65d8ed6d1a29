/*
 * Keeps the two lists that the back ends share: descriptions found by a scan and links opened from
 * them. A back end fills the first through Keep and makes links in CreateLink, while this class
 * does the lookup, ownership and closing. Both lists own their objects, so callers get plain
 * pointers that they must not delete.
 */
#include "engine/lib488/ManagerChildBase.h"

#include <algorithm>

namespace lib488 {

CManagerChildBase::CManagerChildBase(int driverKind, int interfaceKind)
    : m_interfaceKind(interfaceKind), m_driverKind(driverKind)
{
}

CManagerChildBase::~CManagerChildBase() { ReleaseOpenLinks(); }

bool CManagerChildBase::Initialize() { return m_lastError == ErrorCode::None; }

bool CManagerChildBase::ClearDevices()
{
    // Descriptions handed out by GetDeviceInfo die here, while open links stay in their own list.
    m_kept.clear();
    return true;
}

unsigned CManagerChildBase::GetDeviceCount() { return static_cast<unsigned>(m_kept.size()); }

ILinkInfo* CManagerChildBase::GetDeviceInfo(unsigned index)
{
    return index < m_kept.size() ? m_kept[index].get() : nullptr;
}

ILink* CManagerChildBase::OpenLinkByText(const char* text)
{
    CLinkInfo described;
    return described.FromText(text) ? OpenLink(&described) : nullptr;
}

ILink* CManagerChildBase::OpenLink(const ILinkInfo* info)
{
    // IsSameAs is false for null, so a null info finds nothing, just as any info does before a
    // scan.
    const auto kept = std::find_if(m_kept.begin(), m_kept.end(),
                                   [&](const std::unique_ptr<CLinkInfo>& candidate) { return candidate->IsSameAs(info); });
    if (kept == m_kept.end()) return nullptr;
    std::unique_ptr<CLinkBase> link = CreateLink(**kept);
    if (!link) return nullptr;
    m_openLinks.push_back(std::move(link));
    // The pointer stays valid when the vector grows, since the vector moves only the owning
    // pointers and not the links.
    return m_openLinks.back().get();
}

bool CManagerChildBase::CloseLink(ILink* link)
{
    // Only addresses are compared: a link handed back twice, or one this child never made, is not touched.
    const auto open = std::find_if(m_openLinks.begin(), m_openLinks.end(),
                                   [&](const std::unique_ptr<CLinkBase>& candidate) {
                                       return link && static_cast<ILink*>(candidate.get()) == link;
                                   });
    if (open == m_openLinks.end()) return false;
    m_openLinks.erase(open);
    return true;
}

void CManagerChildBase::Keep(std::unique_ptr<CLinkInfo> info)
{
    if (info) m_kept.push_back(std::move(info));
}

void CManagerChildBase::ReleaseOpenLinks() { m_openLinks.clear(); }

}
