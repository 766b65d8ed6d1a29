#pragma once
// A fresh folder for the files of one test (or one benchmark, one fuzzing process), removed with everything in
// it afterwards. Header-only and built on the framework's core alone, so that the framework's tests use it too.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "framework/core/CString.h"
#include "framework/core/FilePath.h"

class TempFolder {
public:
    // The name must differ between test programs running at once: addresses repeat across processes (the
    // sanitizers turn address randomisation off), so a random number tells them apart.
    TempFolder()
    {
        static std::atomic<int> serial{0};
        std::random_device random;
        const uint64_t unique = (uint64_t{random()} << 32) ^ random() ^
                                static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        m_path = std::filesystem::temp_directory_path() /
                 ("zl-test-" + std::to_string(unique) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(m_path);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    const std::filesystem::path& Path() const { return m_path; }
    // The folder as text, ending in the platform's separator, as the engine's folder settings are.
    std::string Text() const { return (m_path / "").string(); }
    std::string PathOf(const std::string& name) const { return (m_path / name).string(); }
    CString PathOf(const std::wstring& name) const { return fw::FromFsPath(m_path / fw::ToFsPath(name)); }
    // Writes a file of the folder and gives its path.
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        WriteBytes(m_path / name, bytes);
        return PathOf(name);
    }
    size_t FileCount() const
    {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_path),
                                                 std::filesystem::directory_iterator()));
    }

    static void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static void WriteBytes(const CString& path, const std::string& bytes) { WriteBytes(fw::ToFsPath(path), bytes); }
    // The whole file; empty when it cannot be read.
    static std::string ReadBytes(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static std::string ReadBytes(const CString& path) { return ReadBytes(fw::ToFsPath(path)); }

private:
    std::filesystem::path m_path;
};
