#include "devicelink/local/CVXAL_SharedMemory.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

CVXAL_SharedMemory::CVXAL_SharedMemory()
    : m_bCreated(false)
    , m_Size(0)
    , m_pAddress(nullptr)
    , m_szName{}
    , m_hMapping(-1)
{
}

CVXAL_SharedMemory::~CVXAL_SharedMemory()
{
    Close();
}

bool CVXAL_SharedMemory::Create(const char* name, uint32_t size)
{
    Close();
    const int fd = shm_open(name, O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return false;
    int rc;
    do {
        rc = ftruncate(fd, static_cast<off_t>(size));
    } while (rc != 0 && errno == EINTR);
    if (rc != 0 || !Map(fd, name, size)) {
        const int error = errno;
        close(fd);
        shm_unlink(name);
        errno = error;
        return false;
    }
    m_bCreated = true;
    return true;
}

bool CVXAL_SharedMemory::Open(const char* name, uint32_t size)
{
    Close();
    const int fd = shm_open(name, O_RDWR, 0);
    if (fd < 0)
        return false;
    struct stat st {};
    // Touching a page past the end of a short section would raise SIGBUS.
    if (fstat(fd, &st) != 0 || st.st_size < static_cast<off_t>(size)) {
        close(fd);
        errno = EINVAL;
        return false;
    }
    if (!Map(fd, name, size)) {
        const int error = errno;
        close(fd);
        errno = error;
        return false;
    }
    return true;
}

bool CVXAL_SharedMemory::Map(int fd, const char* name, uint32_t size)
{
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED)
        return false;
    m_pAddress = static_cast<uint8_t*>(p);
    m_Size = size;
    m_hMapping = fd;
    std::snprintf(m_szName, sizeof m_szName, "%s", name);
    return true;
}

bool CVXAL_SharedMemory::StillNamesThisSection() const
{
    const int fd = shm_open(m_szName, O_RDONLY, 0);
    if (fd < 0)
        return false;
    struct stat named {};
    struct stat mine {};
    const bool same = fstat(fd, &named) == 0 && fstat(m_hMapping, &mine) == 0 &&
                      named.st_dev == mine.st_dev && named.st_ino == mine.st_ino;
    close(fd);
    return same;
}

bool CVXAL_SharedMemory::Close()
{
    bool removed = false;
    if (m_pAddress)
        munmap(m_pAddress, m_Size);
    if (m_hMapping >= 0) {
        if (m_bCreated && StillNamesThisSection())
            removed = shm_unlink(m_szName) == 0;
        close(m_hMapping);
    }
    m_bCreated = false;
    m_Size = 0;
    m_pAddress = nullptr;
    m_szName[0] = '\0';
    m_hMapping = -1;
    return removed;
}

bool CVXAL_SharedMemory::Remove(const char* name)
{
    return shm_unlink(name) == 0 || errno == ENOENT;
}

bool CVXAL_SharedMemory::IsCreated() const
{
    return m_bCreated;
}

uint32_t CVXAL_SharedMemory::GetSize() const
{
    return m_Size;
}

uint8_t* CVXAL_SharedMemory::GetAddress() const
{
    return m_pAddress;
}

const char* CVXAL_SharedMemory::GetName() const
{
    return m_szName;
}
