#pragma once

#include <string>

namespace quarna_test {

// The private folder that HOME and the XDG folders point at for this test
// process; created before any test runs and removed at exit.
const std::string& TestHome();

// The source tree (for fixtures); QUARNA_SOURCE_DIR, set by CTest.
std::string SourceDir();

// Points HOME and the XDG folders at a fresh temporary folder so that no test
// writes the user's real folders. Called by the test mains before anything else.
void PrepareTestEnvironment();

} // namespace quarna_test
