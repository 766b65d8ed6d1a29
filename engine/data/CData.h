#pragma once
// The storage shared by both series: one flat block of samples that grows by 1.3, the bounds of x and y,
// the lock and the texts. X is the stored abscissa (seconds or ticks), Y the value.
//
// Appending takes no lock unless the block must grow: readers that hold the read lock may see the count
// rise, but the block moves only under the write lock. Clear and Erase take the write lock; ShiftToZero,
// SortByX, UpdateBounds and GetBuffer take none, and are run while no other thread uses the series.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/data/CReadWrite.h"
#include "engine/data/IData.h"
#include "engine/data/Sample.h"

template <typename X, typename Y>
class CData : public IData {
public:
    using SampleType = Sample<X, Y>;

    static constexpr unsigned kFirstCapacity = 10000;
    // The most samples a series holds: their byte size must fit GetByteSize.
    static constexpr unsigned kMaxSamples = std::numeric_limits<unsigned>::max() / sizeof(SampleType);

    CData() { ResetBounds(); }
    ~CData() override { std::free(m_buffer.data); }
    CData(const CData&) = delete;
    CData& operator=(const CData&) = delete;

    unsigned GetCount() const override { return m_buffer.count.load(std::memory_order_acquire); }
    bool HasSamples() const override { return GetCount() > 0; }
    unsigned GetCapacity() const { return m_buffer.capacity; }
    unsigned GetByteSize() const override { return GetCount() * static_cast<unsigned>(sizeof(SampleType)); }

    void Clear() override
    {
        const ScopedWriteLock lock(m_lock);
        std::free(m_buffer.data);
        m_buffer.data = nullptr;
        m_buffer.capacity = 0;
        m_buffer.count.store(0, std::memory_order_release);
        ResetBounds();
    }

    void Erase(unsigned first, unsigned last) override
    {
        const ScopedWriteLock lock(m_lock);
        const unsigned count = m_buffer.count.load(std::memory_order_relaxed);
        if (first <= last && last < count) {
            std::copy(m_buffer.data + last + 1, m_buffer.data + count, m_buffer.data + first);
            m_buffer.count.store(count - (last - first + 1), std::memory_order_release);
            UpdateBounds();
        }
    }

    void ShiftToZero() override
    {
        const unsigned count = GetCount();
        if (count == 0)
            return;
        const X origin = m_buffer.data[0].x;
        for (unsigned i = 0; i < count; ++i)
            m_buffer.data[i].x = Difference(m_buffer.data[i].x, origin);
    }

    void* GetBuffer(unsigned count) override
    {
        if (count == kWholeBuffer)
            return m_buffer.data;
        if (count == 0) {
            std::free(m_buffer.data);
            m_buffer.data = nullptr;
        } else {
            if (count > kMaxSamples)
                return nullptr;
            void* block = std::realloc(m_buffer.data, static_cast<size_t>(count) * sizeof(SampleType));
            if (!block)
                return nullptr;
            m_buffer.data = static_cast<SampleType*>(block);
        }
        m_buffer.capacity = count;
        m_buffer.count.store(count, std::memory_order_release);
        return m_buffer.data;
    }

    void UpdateBounds() override
    {
        // Found in locals and stored once: one pass over millions of samples, without an atomic per sample.
        X xMin = std::numeric_limits<X>::max(), xMax = std::numeric_limits<X>::lowest();
        Y yMin = std::numeric_limits<Y>::max(), yMax = std::numeric_limits<Y>::lowest();
        const unsigned count = GetCount();
        // std::min and std::max keep the bound where a value is NaN, as the comparisons of Extend do.
        for (unsigned i = 0; i < count; ++i) {
            const SampleType& sample = m_buffer.data[i];
            xMin = std::min(xMin, sample.x);
            xMax = std::max(xMax, sample.x);
            yMin = std::min(yMin, sample.y);
            yMax = std::max(yMax, sample.y);
        }
        m_xMin.store(xMin, std::memory_order_relaxed);
        m_xMax.store(xMax, std::memory_order_relaxed);
        m_yMin.store(yMin, std::memory_order_relaxed);
        m_yMax.store(yMax, std::memory_order_relaxed);
    }

    void GetYRange(unsigned first, unsigned last, double* min, double* max) const override
    {
        if (!min || !max)
            return;
        *min = std::numeric_limits<double>::max();
        *max = std::numeric_limits<double>::lowest();
        // A range that runs past the samples ends at the last one.
        const unsigned count = GetCount();
        if (count == 0)
            return;
        last = std::min(last, count - 1);
        for (unsigned i = first; i <= last; ++i) {
            const double y = m_buffer.data[i].y;
            if (y < *min)
                *min = y;
            if (y > *max)
                *max = y;
        }
    }

    void SortByX() override
    {
        std::sort(m_buffer.data, m_buffer.data + GetCount(),
                  [](const SampleType& a, const SampleType& b) { return XBefore(a.x, b.x); });
    }

    void SetName(const std::string& name) override { SetText(m_name, name); }
    void SetUnitX(const std::string& unit) override { SetText(m_unitX, unit); }
    void SetUnitY(const std::string& unit) override { SetText(m_unitY, unit); }
    std::string GetName() const override { return Text(m_name); }
    std::string GetUnitX() const override { return Text(m_unitX); }
    std::string GetUnitY() const override { return Text(m_unitY); }

    double GetY(unsigned index) const override { return m_buffer.data[index].y; }
    double GetYMin() const override { return m_yMin.load(std::memory_order_relaxed); }
    double GetYMax() const override { return m_yMax.load(std::memory_order_relaxed); }

    bool LockWrite(unsigned timeoutMs) override { return m_lock.LockWrite(timeoutMs); }
    void UnlockWrite() override { m_lock.UnlockWrite(); }
    bool LockRead(unsigned timeoutMs) override { return m_lock.LockRead(timeoutMs); }
    void UnlockRead() override { m_lock.UnlockRead(); }

protected:
    // The one append path. Only the appending thread changes the count, so it reads it without ordering.
    bool AddSample(const SampleType& sample)
    {
        unsigned count = m_buffer.count.load(std::memory_order_relaxed);
        std::optional<ScopedWriteLock> growing;  // the buffer moves only under the write lock
        if (count == m_buffer.capacity) {
            growing.emplace(m_lock);
            count = m_buffer.count.load(std::memory_order_relaxed);
            if (count == m_buffer.capacity && !Grow())
                return false;
        }
        m_buffer.data[count] = sample;
        Extend(sample);
        m_buffer.count.store(count + 1, std::memory_order_release);
        return true;
    }

    const SampleType& SampleAt(unsigned index) const { return m_buffer.data[index]; }
    X StoredXMin() const { return m_xMin.load(std::memory_order_relaxed); }
    X StoredXMax() const { return m_xMax.load(std::memory_order_relaxed); }

    // Index of the first sample whose x is not less than x; count - 1 past the end, 0 when empty.
    unsigned FindStoredX(X x) const
    {
        const unsigned count = GetCount();
        if (count == 0)
            return 0;
        const SampleType* begin = m_buffer.data;
        const SampleType* end = begin + count;
        const SampleType* found =
            std::lower_bound(begin, end, x, [](const SampleType& s, X value) { return s.x < value; });
        return found == end ? count - 1 : static_cast<unsigned>(found - begin);
    }

private:
    bool Grow()
    {
        const unsigned capacity = m_buffer.capacity;
        if (capacity >= kMaxSamples)
            return false;
        unsigned wanted = kFirstCapacity;
        if (capacity > 0) {
            const double grown = static_cast<double>(capacity) * 1.3;
            wanted = grown >= kMaxSamples ? kMaxSamples : std::max(static_cast<unsigned>(grown), capacity + 1);
        }
        void* block = std::realloc(m_buffer.data, static_cast<size_t>(wanted) * sizeof(SampleType));
        if (!block)
            return false;
        m_buffer.data = static_cast<SampleType*>(block);
        m_buffer.capacity = wanted;
        return true;
    }

    void ResetBounds()
    {
        m_xMin.store(std::numeric_limits<X>::max(), std::memory_order_relaxed);
        m_xMax.store(std::numeric_limits<X>::lowest(), std::memory_order_relaxed);
        m_yMin.store(std::numeric_limits<Y>::max(), std::memory_order_relaxed);
        m_yMax.store(std::numeric_limits<Y>::lowest(), std::memory_order_relaxed);
    }

    // Readers may look at the bounds while samples are appended: each bound is an atomic of its own.
    void Extend(const SampleType& sample)
    {
        if (sample.x < m_xMin.load(std::memory_order_relaxed))
            m_xMin.store(sample.x, std::memory_order_relaxed);
        if (sample.x >= m_xMax.load(std::memory_order_relaxed))
            m_xMax.store(sample.x, std::memory_order_relaxed);
        if (sample.y < m_yMin.load(std::memory_order_relaxed))
            m_yMin.store(sample.y, std::memory_order_relaxed);
        if (sample.y > m_yMax.load(std::memory_order_relaxed))
            m_yMax.store(sample.y, std::memory_order_relaxed);
    }

    // The order of SortByX. A NaN x goes to the end: the sort needs an order that holds for every pair,
    // which plain "less than" does not give once a NaN is among them.
    static bool XBefore(X a, X b)
    {
        if constexpr (std::is_floating_point_v<X>)
            return a < b || (std::isnan(b) && !std::isnan(a));
        else
            return a < b;
    }

    // a - b; for time stamps held to the range of the type instead of overflowing.
    static X Difference(X a, X b)
    {
        if constexpr (std::numeric_limits<X>::is_integer) {
            X result;
            if (__builtin_sub_overflow(a, b, &result))
                return b < 0 ? std::numeric_limits<X>::max() : std::numeric_limits<X>::min();
            return result;
        } else {
            return a - b;
        }
    }

    void SetText(std::string& field, const std::string& text)
    {
        std::lock_guard lock(m_textMutex);
        field = text;
    }

    std::string Text(const std::string& field) const
    {
        std::lock_guard lock(m_textMutex);
        return field;
    }

    SampleBuffer<X, Y> m_buffer;
    std::atomic<X> m_xMax;
    std::atomic<X> m_xMin;
    std::atomic<Y> m_yMax;
    std::atomic<Y> m_yMin;
    CReadWrite m_lock;
    mutable std::mutex m_textMutex;  // the texts are set by the user-interface thread and read by others
    std::string m_name;
    std::string m_unitX;
    std::string m_unitY;
};

extern template class CData<double, double>;
extern template class CData<int64_t, double>;
