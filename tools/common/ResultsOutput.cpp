#include "ResultsOutput.h"

#include <fcntl.h>
#include <unistd.h>

namespace quarna_tools {

int SeparateResultsDescriptor()
{
    std::fflush(stdout);
    const int results = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (results < 0)
        return -1;
    if (::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        ::close(results);
        return -1;
    }
    return results;
}

std::FILE* SeparateResults()
{
    const int results = SeparateResultsDescriptor();
    return results >= 0 ? ::fdopen(results, "w") : nullptr;
}

} // namespace quarna_tools
