// Built into the sanitized gallery only. Qt keeps a few of its own objects
// (the platform's screens, the kinetic scrollers' recognizers, D-Bus's
// buffers on the X platform) to the end of the process, and LeakSanitizer
// reports them at exit with status 1. The tests hand it these suppressions
// in a file; a person who runs the gallery by hand has none, and the
// gallery must then end with the status of its own work. Leaks of anything
// else are still reported.

extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:QScreen::QScreen\n"
           "leak:QPlatformScreen::QPlatformScreen\n"
           "leak:QWindowSystemInterface::handleScreenAdded\n"
           "leak:libqoffscreen.so\n"
           "leak:QScroller::grabGesture\n"
           "leak:libdbus-1.so.3\n";
}

// Nor does a person need the list of what was suppressed.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
