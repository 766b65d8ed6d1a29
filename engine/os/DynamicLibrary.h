#pragma once
// Run-time loading of the bus driver libraries. Names without a folder are looked up only in the
// program's folder and the system folders, never in the current directory.
#include <string>

namespace os {

class DynamicLibrary {
public:
    DynamicLibrary() = default;
    explicit DynamicLibrary(const std::string& name) { Load(name); }
    ~DynamicLibrary() { Free(); }
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    bool Load(const std::string& name);
    void Free();
    bool IsLoaded() const { return m_handle != nullptr; }
    void* Symbol(const char* name) const;
    template <typename F> F Function(const char* name) const { return reinterpret_cast<F>(Symbol(name)); }
    // The file the library was loaded from (empty when not loaded).
    std::string Path() const;

    static bool IsPresent(const std::string& name);

private:
    void* m_handle = nullptr;
};

// A value ("CompanyName", "ProductName", "FileVersion", "ProductVersion" ...) of a module's version
// resource under its first translation; empty when the module, the resource or the value is missing.
// An empty file name means the running program.
std::string FileVersionString(const std::string& file, const std::string& valueName);

}
