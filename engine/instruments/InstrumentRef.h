#pragma once
// A pointer to an instrument that turns null when the instrument is disconnected. Whatever keeps an
// instrument beyond one call (capture settings and the copies that documents take of them) holds one of
// these instead of a plain pointer, so that it never reaches an instrument the disconnection deleted.
class CInstrument;

class CInstrumentRef {
public:
    CInstrumentRef(CInstrument* instrument = nullptr);
    CInstrumentRef(const CInstrumentRef& other);
    CInstrumentRef& operator=(const CInstrumentRef& other);
    CInstrumentRef& operator=(CInstrument* instrument);
    ~CInstrumentRef();

    // The instrument, or null once it was disconnected.
    CInstrument* Get() const;
    CInstrument* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    friend void ForgetInstrument(const CInstrument* instrument);
    CInstrument* m_instrument;  // read and written under the lock of every reference
};

// Every reference to the instrument becomes null. The disconnection calls it before it deletes the
// instrument.
void ForgetInstrument(const CInstrument* instrument);
