#pragma once
// Who talks to the counter, and when. The counter has one reply buffer of its own and answers one command line
// at a time, so every exchange with it (a command, a reply, a command and its reply, a poll) runs alone: an
// exchange of one thread waits while another thread's exchange runs. A run that needs the counter for longer
// (a capture, the live readout) claims it: while the claim lasts, the exchanges of every other thread are
// refused at once, and a second claim is refused. A claim belongs to a token, not to a thread, so that the
// user-interface thread can claim the counter when it starts a run and the run's thread adopt the claim.
//
// Stopping a run cancels its claim: from then on the run's exchanges fail at once without reaching the bus,
// so a stop never waits for more than the exchange already under way. Closing (the disconnection) refuses
// every new exchange of other threads, asks the claim's holder to stop and waits until the counter is free.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/data/LockGuard.h"

namespace instruments {

class CounterLock {
public:
    // Starts an exchange of the calling thread; nested exchanges of one thread always go on. False (nothing
    // to end) while another thread claims the counter, while the caller's own claim is cancelled (unless
    // evenWhenCancelled), or once the lock is closing for another thread.
    bool BeginExchange(bool evenWhenCancelled = false);
    void EndExchange();

    // Claims the counter for the token, with the calling thread as the one whose exchanges go on; at once, an
    // exchange of another thread under way goes on to its end. False while another claim holds it or the lock
    // is closing. stop is called (on the closing thread) when the lock closes under the claim.
    bool Claim(const void* token, std::function<void()> stop);
    // The calling thread becomes the claim's thread.
    void Adopt(const void* token);
    // The claim's later exchanges fail at once, without reaching the counter.
    void Cancel(const void* token);
    void Release(const void* token);
    bool IsClaimed() const;

    // Refuses the exchanges and claims of every other thread from now on, stops the claim's holder and waits
    // (serving the user-interface hand-overs) until no claim or exchange of another thread is left.
    void Close();

private:
    bool MayExchange(std::thread::id caller, bool evenWhenCancelled) const;  // under m_mutex

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::thread::id m_exchangeThread;
    int m_exchangeDepth = 0;
    const void* m_claim = nullptr;
    std::thread::id m_claimThread;
    bool m_claimCancelled = false;
    std::function<void()> m_stopClaim;
    bool m_closing = false;
    std::thread::id m_closer;
};

// A claim for a scope, on the calling thread: Held tells whether it was granted.
class ScopedClaim {
public:
    ScopedClaim(CounterLock& lock, const void* token, std::function<void()> stop)
        : m_lock(lock), m_token(token), m_held(lock.Claim(token, std::move(stop)))
    {
    }
    ~ScopedClaim()
    {
        if (m_held)
            m_lock.Release(m_token);
    }
    ScopedClaim(const ScopedClaim&) = delete;
    ScopedClaim& operator=(const ScopedClaim&) = delete;
    bool Held() const { return m_held; }

private:
    CounterLock& m_lock;
    const void* m_token;
    bool m_held;
};

// One exchange for a scope: IsLocked tells whether it may talk to the counter.
class Exchange : public LockGuard<CounterLock, &CounterLock::EndExchange> {
public:
    explicit Exchange(CounterLock& lock, bool evenWhenCancelled = false)
        : LockGuard(lock, lock.BeginExchange(evenWhenCancelled))
    {
    }
};

}
