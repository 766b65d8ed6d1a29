#pragma once
// Manual-reset event with time-outs, as the capture engine and the signal monitor use them.
#include <condition_variable>
#include <memory>
#include <mutex>

namespace os {

constexpr unsigned kInfinite = 0xFFFFFFFFu;

class Event {
public:
    explicit Event(bool initiallySet = false);
    void Set();
    void Reset();
    bool IsSet() const;
    // true when the event is (or becomes) set within ms; kInfinite waits without limit.
    bool Wait(unsigned ms) const;
    // Index (0 or 1) of the first of the two events found set within ms, -1 on time-out.
    static int WaitAny(const Event& first, const Event& second, unsigned ms);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

}
