#pragma once
// The common part of the driver objects: loading the vendor library, its version strings, the lookup of
// its entry points and the texts of status codes.
#include "engine/lib488/Lib488.h"
#include "engine/os/DynamicLibrary.h"

#include <initializer_list>
#include <string>

namespace lib488 {

// The vendor driver libraries, by the names they are installed under.
#ifdef _WIN32
constexpr const char* kVisaLibrary = "visa32.dll";
constexpr const char* kNi4882Library = "gpib-32.dll";
constexpr const char* kCecLibrary = "ieee_32m.dll";
#else
constexpr const char* kVisaLibrary = "libvisa32.so";
constexpr const char* kNi4882Library = "libgpib-32.so";
constexpr const char* kCecLibrary = "libieee_32m.so";
#endif

class DriverBase : public IDriver {
public:
    // Loads the library by name and reads "CompanyName", "ProductName" and "FileVersion" of its version
    // resource (empty when missing). The subclass then looks up its entry points with Require.
    explicit DriverBase(const std::string& libraryName);
    ~DriverBase() override = default;  // frees the library
    DriverBase(const DriverBase&) = delete;
    DriverBase& operator=(const DriverBase&) = delete;

    int GetStatus() override { return m_lastStatus; }
    const char* GetCompanyName() override { return m_companyName.c_str(); }
    const char* GetProductName() override { return m_productName.c_str(); }
    const char* GetFileVersion() override { return m_fileVersion.c_str(); }

    // The library was loaded and every required entry point was found. Every entry-point wrapper checks
    // it first, so nothing is ever called through a missing entry point.
    bool IsLoaded() const { return m_loaded; }

    struct BitText {
        unsigned bit;
        const char* text;
    };

protected:
    // Looks up a required function or data symbol; a missing one leaves the driver unloaded.
    template <typename Pointer>
    void Require(Pointer& entry, const char* name)
    {
        entry = reinterpret_cast<Pointer>(Symbol(name));
        if (!entry) m_loaded = false;
    }
    void* Symbol(const char* name) const;
    void SetLastStatus(int status) { m_lastStatus = status; }
    // Keeps text as the driver's status text and returns it (valid until the next text call).
    const char* KeepStatusText(std::string text);
    // The texts of every bit of code that the table names, joined with " + ".
    const char* JoinBitTexts(unsigned code, std::initializer_list<BitText> table);

private:
    os::DynamicLibrary m_library;
    bool m_loaded = false;
    std::string m_companyName;
    std::string m_productName;
    std::string m_fileVersion;
    std::string m_statusText;
    int m_lastStatus = 0;
};

}
