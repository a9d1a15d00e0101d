#pragma once

// File and trace helpers for the storage and engine tests.

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace quarna_test {

// A fresh folder of that name under the test's private home.
std::string NewTestFolder(const std::string& name);

// Writes the text exactly (creating missing folders); throws on failure.
void WriteTextFile(const std::string& path, std::string_view text);
// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path);
bool PathExists(const std::string& path);

// Every file and folder below `root`, as paths relative to it; folders end
// in "/".
std::set<std::string> ListTree(const std::string& root);

// True when `output` holds a trace line of that level whose message begins
// with `message`.
bool HasTrace(const std::string& output, unsigned level, std::string_view message);

} // namespace quarna_test
