#pragma once

// A private folder per fuzzing process under $TMPDIR (else /tmp), which then
// becomes $TMPDIR for the code under test; the harnesses write nowhere else.
// Removed with what it holds when the process exits normally.

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <unistd.h>

inline void FuzzRemoveTree(const std::string& path)
{
    if (DIR* dir = ::opendir(path.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                FuzzRemoveTree(path + "/" + name);
        }
        ::closedir(dir);
        ::rmdir(path.c_str());
    } else {
        ::unlink(path.c_str());
    }
}

// The folder's name lives in plain storage: the exit handler that removes it
// runs after the destructors of statics made later than it was registered.
inline const char* FuzzTempDir()
{
    static char dir[4096];
    if (dir[0])
        return dir;
    const char* base = std::getenv("TMPDIR");
    std::snprintf(dir, sizeof dir, "%s/quarna-fuzz-XXXXXX", base && *base ? base : "/tmp");
    if (!::mkdtemp(dir)) {
        std::perror("mkdtemp");
        std::abort();
    }
    ::setenv("TMPDIR", dir, 1);
    std::atexit([] { FuzzRemoveTree(dir); });
    return dir;
}
