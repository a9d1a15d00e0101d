#include "devicelink/enginebase/StorageFile.h"

#include "json/JsonParse.h"
#include "json/TraceLog.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace oem_ui_process {

namespace {

int OpenRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool SyncAndClose(int fd)
{
    const bool synced = ::fsync(fd) == 0;
    const int syncError = errno;
    // A close that fails after a write may mean the data never reached the
    // disk (network file systems report it only here).
    const bool closed = ::close(fd) == 0;
    if (!synced)
        errno = syncError;
    return synced && closed;
}

// A new file at `path` (which must not exist) with exactly the text.
bool CreateWithText(const std::string& path, const char* data, std::size_t size)
{
    const int fd = OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    if (fd < 0)
        return false;
    if (!WriteAll(fd, data, size)) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    return SyncAndClose(fd);
}

// The backup must end up holding the previous file's bytes. A hard link does
// that without copying; file systems that have no hard links get a copy.
// Answers false with errno ENOENT when there is no previous file.
bool LinkOrCopy(const std::string& from, const std::string& to)
{
    if (::link(from.c_str(), to.c_str()) == 0)
        return true;
    if (errno != EPERM && errno != EXDEV && errno != EOPNOTSUPP && errno != EMLINK)
        return false;
    std::string text;
    const int fd = OpenRetrying(from.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    char chunk[8192];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return false;
        }
        if (n == 0)
            break;
        text.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return CreateWithText(to, text.data(), text.size());
}

void SyncFolderOf(const std::string& file)
{
    const std::size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash + 1);
    const int fd = OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    // Makes the renames durable; some file systems refuse to sync a folder,
    // and the files themselves are already on the disk, so this is not
    // checked.
    (void)::fsync(fd);
    ::close(fd);
}

// The text in the file's temporary name, on the disk; false (traced, and
// the temporary file gone) when it could not be written.
bool WriteTemporary(const std::string& strFile, const std::string& strTemporary, std::string_view text)
{
    ::unlink(strTemporary.c_str());
    const int fd = OpenRetrying(strTemporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    if (fd < 0) {
        TRACE(4, "failed to create file: %s (%s)\n", strFile.c_str(), std::strerror(errno));
        return false;
    }
    bool bWritten = WriteAll(fd, text.data(), text.size());
    if (bWritten) {
        bWritten = SyncAndClose(fd);
    } else {
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    if (!bWritten) {
        TRACE(4, "write failed file: %s (%s)\n", strFile.c_str(), std::strerror(errno));
        ::unlink(strTemporary.c_str());
        return false;
    }
    return true;
}

} // namespace

bool StorageFile::Replace(const std::string& strFile, std::string_view text)
{
    const std::string strTemporary = strFile + kTemporarySuffix;
    if (!WriteTemporary(strFile, strTemporary, text))
        return false;
    if (::rename(strTemporary.c_str(), strFile.c_str()) != 0) {
        TRACE(4, "failed to replace file: %s (%s)\n", strFile.c_str(), std::strerror(errno));
        ::unlink(strTemporary.c_str());
        return false;
    }
    SyncFolderOf(strFile);
    return true;
}

bool StorageFile::Write(const std::string& strFile, std::string_view text)
{
    const std::string strTemporary = strFile + kTemporarySuffix;
    const std::string strNewBackup = strFile + kNewBackupSuffix;
    const std::string strBackup = strFile + kBackupSuffix;

    if (!WriteTemporary(strFile, strTemporary, text))
        return false;

    // The previous file gets a second name first, so that the file is never
    // missing: until the rename below it is the old file, afterwards the new.
    ::unlink(strNewBackup.c_str());
    bool bHadPrevious = true;
    if (!LinkOrCopy(strFile, strNewBackup)) {
        if (errno != ENOENT) {
            TRACE(4, "failed to keep a backup of %s (%s)\n", strFile.c_str(), std::strerror(errno));
            ::unlink(strTemporary.c_str());
            ::unlink(strNewBackup.c_str());
            return false;
        }
        bHadPrevious = false;
    }

    if (::rename(strTemporary.c_str(), strFile.c_str()) != 0) {
        TRACE(4, "failed to replace file: %s (%s)\n", strFile.c_str(), std::strerror(errno));
        ::unlink(strTemporary.c_str());
        if (bHadPrevious)
            ::unlink(strNewBackup.c_str());
        return false;
    }

    if (bHadPrevious && ::rename(strNewBackup.c_str(), strBackup.c_str()) != 0) {
        TRACE(4, "failed to replace file: %s (%s)\n", strBackup.c_str(), std::strerror(errno));
        // Puts the previous file back; the backup was never touched.
        if (::rename(strNewBackup.c_str(), strFile.c_str()) != 0)
            TRACE(3, "failed to restore file: %s (%s)\n", strFile.c_str(), std::strerror(errno));
        SyncFolderOf(strFile);
        return false;
    }

    SyncFolderOf(strFile);
    return true;
}

bool StorageFile::ReadWhole(const std::string& strFile, std::string& strText)
{
    const int fd = OpenRetrying(strFile.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        ::close(fd);
        return false;
    }
    const std::size_t size = static_cast<std::size_t>(status.st_size);
    if (size == 0) {
        ::close(fd);
        return true;
    }
    std::string text(size, '\0');
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, text.data() + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // A file that shrank meanwhile must not leave zero bytes behind its end.
    text.resize(done);
    strText = std::move(text);
    return true;
}

bool StorageFile::SetAside(const std::string& strFile)
{
    const std::string strCorrupt = strFile + kCorruptSuffix;
    if (::rename(strFile.c_str(), strCorrupt.c_str()) != 0) {
        TRACE(3, "failed to set aside file: %s (%s)\n", strFile.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

bool StorageFile::Exists(const std::string& strFile)
{
    struct stat status {};
    return ::stat(strFile.c_str(), &status) == 0;
}

void StorageFile::Remove(const std::string& strFile)
{
    ::unlink(strFile.c_str());
}

bool write_configuration_to_storage(std::string_view strText, const std::string& strFile)
{
    return StorageFile::Write(strFile, strText);
}

bool read_storage_file(const std::string& strFile, std::string& strText)
{
    return StorageFile::ReadWhole(strFile, strText);
}

bool read_configuration_from_storage(const std::string& strFile, JsonDocument& document)
{
    std::string strName = strFile;
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string text;
        if (!read_storage_file(strName, text))
            return false;
        const JsonParseResult result = JsonParse(document, text);
        if (result)
            return true;
        TRACE(3, "Unable to parse Json document: %s -> corrupted (%s)\n", strName.c_str(), result.message.c_str());
        StorageFile::SetAside(strName);
        strName += StorageFile::kBackupSuffix;
    }
    return false;
}

} // namespace oem_ui_process
