#pragma once
// The bus manager: joins the per-bus children into one list of instruments.
#include "engine/lib488/ManagerChildBase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lib488 {

// How to make one child: the driver library it needs (probed by loading and freeing it; empty when it
// needs none) and the maker of the child (empty while the back end is not part of the library).
struct ChildFactory {
    std::string library;
    std::function<std::unique_ptr<CManagerChildBase>()> make;
};

// The children in the order the manager tries them: VISA for USB, VISA for GPIB, NI-488.2, CEC 488.
std::vector<ChildFactory> StandardChildFactories();

class CManagerMain : public IManager {
public:
    // Applies the log flag, then makes each child whose library is present, keeping those whose
    // Initialize succeeds, in the order of the factories.
    CManagerMain(bool log, const std::vector<ChildFactory>& factories);
    virtual ~CManagerMain();
    CManagerMain(const CManagerMain&) = delete;
    CManagerMain& operator=(const CManagerMain&) = delete;

    unsigned FindDevices() override;
    // Clears every child; the count of the last scan stays as it was.
    bool ClearDevices() override;
    unsigned GetDeviceCount() override { return m_deviceCount; }
    ILinkInfo* GetDeviceInfo(unsigned index) override;
    ILink* OpenLinkByText(const char* text) override;
    ILink* OpenLink(const ILinkInfo* info) override;
    bool CloseLink(ILink* link) override;
    // The last non-zero code a child reported; never reset to 0.
    int GetLastErrorCode() override { return m_lastError; }
    void EnableLog(bool on) override;
    const char* GetVersion() override { return "1.0.0.2"; }

    size_t GetChildCount() const { return m_children.size(); }

private:
    // Calls into one child: an exception counts as the failure result, and a non-zero error code of the
    // child becomes the manager's.
    template <typename Result, typename Call>
    Result Ask(CManagerChildBase& child, Result failure, Call&& call);

    unsigned m_deviceCount = 0;
    std::vector<std::unique_ptr<CManagerChildBase>> m_children;
    int m_lastError = ErrorCode::None;
};

}
