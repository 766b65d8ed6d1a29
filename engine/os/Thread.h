#pragma once
// Worker threads of the engine. A thread that the user-interface thread waits for must be joined with
// JoinServingUi, which keeps serving calls that workers hand over to the user-interface thread meanwhile.
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace os {

// Serves pending hand-overs of the user-interface thread for at most ms milliseconds, returning early when
// one was served. The framework installs it; without it (engine alone) waiting simply sleeps.
using UiPump = std::function<void(unsigned ms)>;
void SetUiPump(UiPump pump);
// Serves pending hand-overs once when called on the user-interface thread; otherwise sleeps ms.
void PumpOrSleep(unsigned ms);

class Thread {
public:
    Thread() = default;
    ~Thread();  // joins a thread still running
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    bool Start(std::function<void()> body, bool belowNormalPriority = false);
    bool IsStarted() const { return m_thread.joinable(); }
    bool IsFinished() const { return !m_thread.joinable() || m_finished->load(); }
    void Join();
    void JoinServingUi();

private:
    std::thread m_thread;
    std::shared_ptr<std::atomic<bool>> m_finished = std::make_shared<std::atomic<bool>>(false);
};

}
