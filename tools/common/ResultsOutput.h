#pragma once

// The command-line tools whose standard output carries results that a reader
// parses (JSON lines, a dump). The trace log and the JSON layer write their
// lines, colour escapes included, to standard output too; a tool calls this
// first thing, its results keep the original descriptor, and everything else
// written on descriptor 1 goes to standard error.

#include <cstdio>

namespace quarna_tools {

// The descriptor for the results (close-on-exec), or -1 with errno set when
// the descriptors cannot be set up.
int SeparateResultsDescriptor();

// The same as a stream; null on failure.
std::FILE* SeparateResults();

} // namespace quarna_tools
