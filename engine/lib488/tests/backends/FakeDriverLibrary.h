#pragma once
// A fake driver library as the tests hold it: loaded on a handle of their own (so that its scripted bus
// lives while the back end loads and frees it), set up and read back through its control functions.
#include "engine/os/DynamicLibrary.h"

#include <string>
#include <vector>

class FakeDriverLibrary {
public:
    // The fake of that file name in the fakes' folder or its subfolder (".", "incomplete" ...); the bus
    // starts empty.
    explicit FakeDriverLibrary(const std::string& fileName, const std::string& subfolder = ".");

    // The path the back end is to load.
    const std::string& Path() const { return m_path; }
    bool IsLoaded() const { return m_library.IsLoaded(); }

    void AddInstrument(const std::string& address, const char* identification);
    void Fail(const std::string& entry, int status, int times = 1);
    void OverstateNextCount(unsigned extra);
    void CutNextRead(unsigned bytes);
    void CompleteAfterPolls(int polls);
    // The calls since the last Forget, one a line.
    std::vector<std::string> Journal() const;
    // The journal lines that start with prefix.
    std::vector<std::string> Calls(const std::string& prefix) const;
    void Forget();

private:
    template <typename F>
    F Control(const char* name) const;

    std::string m_path;
    os::DynamicLibrary m_library;
    size_t m_forgotten = 0;
};

// The folder of the fakes, with separator.
std::string FakeDriverFolder();
// The identification of a counter the program accepts, with its serial number.
std::string CounterIdentification(int serial);
