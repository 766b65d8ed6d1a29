/*
 * Gives a test a randomly named directory in the temporary folder, removed with its contents by
 * the destructor; copying is barred because two owners would remove the same one. Path ends in a
 * separator, so file names are simply appended.
 */
#pragma once
// A fresh folder of its own for a test, removed afterwards.
#include "engine/os/Files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/core/tests/RandomName.h"

class TestFolder {
public:
    TestFolder()
    {
        m_path = os::TempFolder() + RandomName("zl_lib488_") + os::PathSeparator();
        os::CreateDirectories(m_path);
    }
    ~TestFolder() { std::filesystem::remove_all(m_path); }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // A missing file reads as an empty string, just like an empty one.
    std::string Read(const std::string& name) const
    {
        std::ifstream in(m_path + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string m_path;
};
