#pragma once
// A fresh folder for the files of one test, removed with everything in it when the test ends.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "testing/TempFolder.h"

class TestFolder {
public:
    std::string Path(const std::string& name) const { return (m_folder.Path() / name).string(); }

    std::string Write(const std::string& name, const std::string& content) const
    {
        std::ofstream file(m_folder.Path() / name, std::ios::binary);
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
    TempFolder m_folder;
};
