#pragma once

#include <cstdint>

// A named POSIX shared-memory section mapped read-write in full.
class CVXAL_SharedMemory
{
public:
    static constexpr uint32_t kNameSize = 256;

    CVXAL_SharedMemory();
    ~CVXAL_SharedMemory();
    CVXAL_SharedMemory(const CVXAL_SharedMemory&) = delete;
    CVXAL_SharedMemory& operator=(const CVXAL_SharedMemory&) = delete;

    // Names are POSIX names ("/name"). Create makes a new zero-filled section
    // with mode 0600 and fails when the name exists. Open fails when the
    // section is missing or smaller than `size`. Both leave errno set.
    bool Create(const char* name, uint32_t size);
    bool Open(const char* name, uint32_t size);

    // Unmaps and closes. A created section's name is removed as well, but only
    // while it still names this section: a host started after this one has
    // replaced it, and its objects are not ours to remove. Answers whether the
    // name was removed.
    bool Close();

    // True when the name is gone, also when it never existed.
    static bool Remove(const char* name);

    bool IsCreated() const;
    uint32_t GetSize() const;
    uint8_t* GetAddress() const;
    const char* GetName() const;

private:
    bool Map(int fd, const char* name, uint32_t size);
    bool StillNamesThisSection() const;

    bool m_bCreated;
    uint32_t m_Size;
    uint8_t* m_pAddress;
    char m_szName[kNameSize];
    int m_hMapping;
};
