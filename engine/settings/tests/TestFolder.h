#pragma once
// A fresh folder for the files of one test, removed with everything in it when the test ends.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TestFolder {
public:
    TestFolder()
    {
        static std::atomic<int> counter{0};
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "zl-settings-";
        name += test ? test->name() : "test";
        name += "-" + std::to_string(counter++);
        for (char& c : name) {
            if (c == '/')
                c = '_';
        }
        m_folder = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    ~TestFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    std::string Path(const std::string& name) const { return (m_folder / name).string(); }

    std::string Write(const std::string& name, const std::string& content) const
    {
        std::ofstream file(m_folder / name, std::ios::binary);
        file << content;
        return Path(name);
    }

    static std::string Read(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path m_folder;
};
