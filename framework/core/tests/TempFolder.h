#pragma once
// A fresh folder for the files of one test, removed with everything in it afterwards.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/core/CString.h"
#include "framework/core/FilePath.h"

class TempFolder {
public:
    TempFolder() {
        static int serial = 0;
        m_path = std::filesystem::temp_directory_path() /
                 ("zl-core-test-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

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
