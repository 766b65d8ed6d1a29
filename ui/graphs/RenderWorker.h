#pragma once
// The render thread of a graph window, without any window: it waits for requests, runs one pass at a time
// and never touches a window itself (the pass posts its "ready").
//
// Requests coalesce: whatever arrives while a pass runs is merged into one pending request, so any number of
// requests cause at most one more pass. Each request gets a higher epoch number; a pass asks Cancelled() as
// it goes and stops early once a newer request is waiting, once Abort() dropped the work, or once Stop() was
// called. A cancelled pass's work is merged back into the pending request (a cancelled full redraw turns the
// next pass into a full one; an incremental pass starts again from its first sample).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

#include "engine/os/Thread.h"
#include "ui/graphs/GraphViewState.h"

namespace graphs {

struct RenderRequest {
    CGraphViewState state;  // a snapshot of the window's state; incrementalFrom 0 redraws everything
    int width = 0;
    int height = 0;
    uint64_t epoch = 0;
};

class RenderWorker {
public:
    // pass runs on the render thread; it returns false when it stopped early because Cancelled() said so.
    using Pass = std::function<bool(const RenderRequest& request)>;

    explicit RenderWorker(Pass pass);
    ~RenderWorker();  // Stop()
    RenderWorker(const RenderWorker&) = delete;
    RenderWorker& operator=(const RenderWorker&) = delete;

    // Merges the request into the pending one and wakes the thread; gives the request's epoch.
    uint64_t Request(const CGraphViewState& state, int width, int height);
    // Drops the pending request and cancels the pass under way (the window keeps its last picture).
    void Abort();
    // Ends the thread: the pass under way is cancelled and the call returns when the thread has ended,
    // serving the user-interface thread's hand-overs meanwhile. Further requests are ignored.
    void Stop();

    // For a pass: whether to stop now.
    bool Cancelled(uint64_t epoch) const;
    // The number of passes that ran to the end (a test seam).
    uint64_t CompletedPasses() const { return m_completed.load(); }

private:
    void Run();
    static void Merge(std::optional<RenderRequest>& into, const RenderRequest& request);

    Pass m_pass;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<RenderRequest> m_pending;
    uint64_t m_nextEpoch = 0;
    std::atomic<uint64_t> m_latestEpoch{0};
    std::atomic<uint64_t> m_abortedBelow{0};  // passes of an epoch below this are cancelled
    std::atomic<bool> m_quit{false};
    std::atomic<uint64_t> m_completed{0};
    os::Thread m_thread;
};

}
