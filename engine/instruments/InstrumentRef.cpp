#include "engine/instruments/InstrumentRef.h"

#include <mutex>
#include <unordered_set>

namespace {

// Every living reference. One lock for all of them: references change rarely (a settings set is made,
// copied or deleted), and a disconnection must see each of them in a settled state.
struct References {
    std::mutex mutex;
    std::unordered_set<CInstrumentRef*> all;
};

References& Registry()
{
    static References references;
    return references;
}

}

CInstrumentRef::CInstrumentRef(CInstrument* instrument) : m_instrument(instrument)
{
    References& registry = Registry();
    std::lock_guard lock(registry.mutex);
    registry.all.insert(this);
}

CInstrumentRef::CInstrumentRef(const CInstrumentRef& other) : CInstrumentRef(other.Get()) {}

CInstrumentRef& CInstrumentRef::operator=(const CInstrumentRef& other)
{
    return *this = other.Get();
}

CInstrumentRef& CInstrumentRef::operator=(CInstrument* instrument)
{
    std::lock_guard lock(Registry().mutex);
    m_instrument = instrument;
    return *this;
}

CInstrumentRef::~CInstrumentRef()
{
    References& registry = Registry();
    std::lock_guard lock(registry.mutex);
    registry.all.erase(this);
}

CInstrument* CInstrumentRef::Get() const
{
    std::lock_guard lock(Registry().mutex);
    return m_instrument;
}

void ForgetInstrument(const CInstrument* instrument)
{
    if (!instrument)
        return;
    References& registry = Registry();
    std::lock_guard lock(registry.mutex);
    for (CInstrumentRef* reference : registry.all)
        if (reference->m_instrument == instrument)
            reference->m_instrument = nullptr;
}
