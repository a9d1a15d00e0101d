#include "QuarnaCommandLine.h"

#include <cstring>

bool QuarnaCommandLine::ReadDeviceName(int argc, const char* const* argv, QString& qsDeviceName)
{
    if (argc % 2 == 0)
        return false;
    static const char kOption[] = "-bonjour_device_name";
    for (int i = 1; argc - i > 1;) {
        if (std::strcmp(argv[i], kOption) == 0) {
            qsDeviceName = QString::fromUtf8(argv[i + 1]);
            i += 2;
        } else {
            ++i;
        }
    }
    return true;
}

bool QuarnaCommandLine::ApplyScaleFactor(int iLogicalDpiX)
{
    if (iLogicalDpiX != 192)
        return false;
    qputenv("QT_SCALE_FACTOR", "1.1");
    return true;
}
