#include "BenchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

BenchFolder::BenchFolder(const std::string& tag)
{
    std::string pattern = "/tmp/quarna-" + tag + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        return;
    m_strPath = buffer.data();
    const std::string home = m_strPath + "/home";
    std::error_code ec;
    std::filesystem::create_directories(home, ec);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("TMPDIR", m_strPath.c_str(), 1);
}

BenchFolder::~BenchFolder()
{
    if (m_strPath.empty())
        return;
    std::error_code ec;
    std::filesystem::remove_all(m_strPath, ec);
}
