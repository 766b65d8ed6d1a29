/*
 * Hands redraw work to one render thread through a single slot, m_pending, guarded by m_mutex.
 * Request() fills the slot or merges into it; Run() empties it and runs the pass with the lock
 * released, so that requests and Abort() can get in meanwhile. The epoch limits are atomic so that
 * a pass can poll Cancelled() without the lock.
 */
#include "ui/graphs/RenderWorker.h"

#include <algorithm>

namespace graphs {

RenderWorker::RenderWorker(Pass pass) : m_pass(std::move(pass))
{
    m_thread.Start([this] { Run(); });
}

RenderWorker::~RenderWorker() { Stop(); }

void RenderWorker::Merge(std::optional<RenderRequest>& into, const RenderRequest& request)
{
    if (!into) {
        into = request;
        return;
    }
    // The newer state wins; samples that either request still had to add stay to be drawn.
    const unsigned older = into->state.incrementalFrom;
    const unsigned newer = request.state.incrementalFrom;
    const uint64_t epoch = std::max(into->epoch, request.epoch);
    // Run() also merges an older, cancelled request into a newer pending one, so the epochs, not
    // the argument order, decide whose size and state survive. From 500 and 800 the result starts
    // at 500.
    const RenderRequest& latest = request.epoch >= into->epoch ? request : *into;
    RenderRequest merged = latest;
    merged.epoch = epoch;
    merged.state.incrementalFrom = older == 0 || newer == 0 ? 0 : std::min(older, newer);
    into = std::move(merged);
}

uint64_t RenderWorker::Request(const CGraphViewState& state, int width, int height)
{
    std::lock_guard lock(m_mutex);
    if (m_quit)
        return 0;
    RenderRequest request{state, width, height, ++m_nextEpoch};
    Merge(m_pending, request);
    m_latestEpoch = request.epoch;
    m_wake.notify_one();
    return request.epoch;
}

void RenderWorker::Abort()
{
    std::lock_guard lock(m_mutex);
    m_pending.reset();
    // With 5 as the last epoch given out this becomes 6: a pass of epoch 5 is cancelled, the next
    // request gets 6 and runs.
    m_abortedBelow = m_nextEpoch + 1;
}

void RenderWorker::Stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
        m_pending.reset();
        m_wake.notify_one();
    }
    if (m_thread.IsStarted())
        m_thread.JoinServingUi();
}

bool RenderWorker::Cancelled(uint64_t epoch) const
{
    return m_quit.load() || epoch < m_latestEpoch.load() || epoch < m_abortedBelow.load();
}

void RenderWorker::Run()
{
    for (;;) {
        RenderRequest request;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_quit.load() || m_pending.has_value(); });
            if (m_quit)
                return;
            request = std::move(*m_pending);
            m_pending.reset();
        }
        if (m_pass(request)) {
            ++m_completed;
            continue;
        }
        std::lock_guard lock(m_mutex);
        if (!m_quit && request.epoch >= m_abortedBelow.load() && m_pending)
            Merge(m_pending, request);
    }
}

}
