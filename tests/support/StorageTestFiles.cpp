#include "StorageTestFiles.h"

#include "TestEnvironment.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quarna_test {

namespace fs = std::filesystem;

std::string NewTestFolder(const std::string& name)
{
    const std::string path = TestHome() + "/" + name;
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
}

void WriteTextFile(const std::string& path, std::string_view text)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

std::optional<std::string> ReadTextFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in || fs::is_directory(path))
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool PathExists(const std::string& path)
{
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

std::set<std::string> ListTree(const std::string& root)
{
    std::set<std::string> entries;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        std::string relative = fs::relative(it->path(), root).string();
        if (it->is_directory())
            relative += "/";
        entries.insert(relative);
    }
    return entries;
}

bool HasTrace(const std::string& output, unsigned level, std::string_view message)
{
    static const char* const kLevelColours[8] = {
        "\x1b[31m\x1b[1m", "\x1b[31m\x1b[1m", "\x1b[31m\x1b[1m", "\x1b[31m\x1b[1m",
        "\x1b[33m\x1b[1m", "\x1b[36m\x1b[1m", "\x1b[32m\x1b[1m", "\x1b[35m\x1b[1m",
    };
    if (level > 7)
        return false;
    return output.find(std::string(kLevelColours[level]) + std::string(message)) != std::string::npos;
}

} // namespace quarna_test
