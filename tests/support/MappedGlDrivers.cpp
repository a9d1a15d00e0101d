#include "MappedGlDrivers.h"

#include <algorithm>
#include <fstream>

namespace quarna_test {

std::vector<std::string> MappedGlDrivers(pid_t pid)
{
    const std::string maps = pid == 0 ? std::string("/proc/self/maps") : "/proc/" + std::to_string(pid) + "/maps";
    std::ifstream in(maps);
    std::vector<std::string> drivers;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t slash = line.rfind('/');
        if (slash == std::string::npos)
            continue;
        const std::string file = line.substr(slash + 1);
        const bool bDriver = file.find("_dri.so") != std::string::npos || file.rfind("libGLX_", 0) == 0 ||
                             file.rfind("libEGL_", 0) == 0;
        if (bDriver && std::find(drivers.begin(), drivers.end(), file) == drivers.end())
            drivers.push_back(file);
    }
    return drivers;
}

} // namespace quarna_test
