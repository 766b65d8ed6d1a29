/*
 * The constructor creates a uniquely named directory under the system's temporary path and the
 * destructor deletes it, so the folder lives as long as the object. PathOf turns a name into a
 * full path, which the static byte helpers then write or read.
 */
#pragma once
// A fresh folder for the files of one test, removed with everything in it afterwards.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/core/CString.h"
#include "framework/core/FilePath.h"
#include "framework/core/tests/RandomName.h"

class TempFolder {
public:
    TempFolder() {
        m_path = std::filesystem::temp_directory_path() / RandomName("zl-core-test-");
        std::filesystem::create_directories(m_path);
    }
    // Two objects with one path would both delete the folder, the first while the other still uses
    // it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // With an error code a failed removal is not thrown; an exception leaving the destructor
        // would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    const std::filesystem::path& Path() const { return m_path; }
    CString PathOf(const std::wstring& name) const { return fw::FromFsPath(m_path / fw::ToFsPath(name)); }
    // Counts direct entries, subfolders included, without descending into them.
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
