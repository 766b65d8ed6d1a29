#pragma once
// The common part of the per-bus managers: the kept descriptions of the last scan and the links opened
// from them. A link is closed only by the child that opened it.
#include "engine/lib488/LinkBase.h"

#include <memory>
#include <vector>

namespace lib488 {

class CManagerChildBase : public IManagerChild {
public:
    CManagerChildBase(int driverKind, int interfaceKind);
    virtual ~CManagerChildBase();
    CManagerChildBase(const CManagerChildBase&) = delete;
    CManagerChildBase& operator=(const CManagerChildBase&) = delete;

    // True when the child can work (its error code is 0); a child that cannot is not used.
    virtual bool Initialize();

    bool ClearDevices() override;
    unsigned GetDeviceCount() override;
    ILinkInfo* GetDeviceInfo(unsigned index) override;
    ILink* OpenLinkByText(const char* text) override;
    // Hands the first kept description that IsSameAs info to CreateLink, so the link uses the kept bus
    // address even when info is a plain description made from text.
    ILink* OpenLink(const ILinkInfo* info) override;
    // Accepts only links this child opened, whatever their driver kind.
    bool CloseLink(ILink* link) override;
    int GetLastErrorCode() override { return m_lastError; }

    int GetDriverKind() const { return m_driverKind; }
    int GetInterfaceKind() const { return m_interfaceKind; }

protected:
    // Opens a link to the instrument of a kept description; null when it cannot.
    virtual std::unique_ptr<CLinkBase> CreateLink(const CLinkInfo& kept) = 0;
    void Keep(std::unique_ptr<CLinkInfo> info);
    void SetLastErrorCode(int code) { m_lastError = code; }
    // Deletes the links still open. A back end calls it in its destructor, while its driver still lives.
    void ReleaseOpenLinks();

private:
    int m_lastError = ErrorCode::None;
    int m_interfaceKind;
    int m_driverKind;
    std::vector<std::unique_ptr<CLinkInfo>> m_kept;
    std::vector<std::unique_ptr<CLinkBase>> m_openLinks;
};

}
