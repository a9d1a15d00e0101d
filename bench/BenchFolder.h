#pragma once

// A private temporary folder for one benchmark program: HOME, the XDG
// folders and TMPDIR point into it (documents folder, exchange folder), so
// that nothing lands in the user's folders. Removed with the object.

#include <string>

class BenchFolder {
public:
    // "/tmp/quarna-<tag>-XXXXXX".
    explicit BenchFolder(const std::string& tag);
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    // False when the folder could not be made; nothing was pointed at it.
    bool IsReady() const { return !m_strPath.empty(); }
    const std::string& Path() const { return m_strPath; }

private:
    std::string m_strPath;
};
