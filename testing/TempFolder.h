#pragma once
// A fresh folder for the files of one test, removed with everything in it afterwards.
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
    TempFolder() {
        static std::atomic<int> serial{0};
        std::random_device random;
        const uint64_t unique = (uint64_t{random()} << 32) ^ random() ^
                                static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        m_path = std::filesystem::temp_directory_path() /
                 ("zl-core-test-" + std::to_string(unique) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(m_path);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    const std::filesystem::path& Path() const { return m_path; }
    CString PathOf(const std::wstring& name) const { return fw::FromFsPath(m_path / fw::ToFsPath(name)); }
    size_t FileCount() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_path),
                                                 std::filesystem::directory_iterator()));
    }
    static void WriteBytes(const CString& path, const std::string& bytes) {
        std::ofstream(fw::ToFsPath(path), std::ios::binary) << bytes;
    }
    static std::string ReadBytes(const CString& path) {
        std::ifstream in(fw::ToFsPath(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path m_path;
};
