#pragma once
// A lock held for the lifetime of a guard, released on every way out of its scope. A guard whose lock was not
// granted (a time-out, a failed read lock) holds nothing and says so. The guards of the series, the documents, the
// readers-writer lock itself and the counter's exchanges (DataReadLock, DocWriteLock, ScopedWriteLock,
// instruments::Exchange ...) sit beside their interfaces.
constexpr unsigned kLockInfinite = 0xFFFFFFFFu;  // a time-out that waits without limit

template <class Lockable, void (Lockable::*Unlock)()>
class LockGuard {
public:
    LockGuard(Lockable& lockable, bool locked) : m_lockable(&lockable), m_locked(locked) {}
    ~LockGuard() { Release(); }
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;

    bool IsLocked() const { return m_locked; }
    explicit operator bool() const { return m_locked; }
    // Unlocks before the end of the scope; nothing when the lock is not held.
    void Release()
    {
        if (m_locked) {
            m_locked = false;
            (m_lockable->*Unlock)();
        }
    }

private:
    Lockable* m_lockable;
    bool m_locked;
};
