#include "devicelink/local/oem_qven_exchange_file.h"

#include "devicelink/local/oem_qven_payload.h"
#include "json/JsonMembers.h"
#include "json/JsonParse.h"
#include "json/JsonReads.h"
#include "json/JsonWriter.h"
#include "json/TraceLog.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace oem_ui_process {

namespace {

constexpr const char* kDirectoryPrefix = "/quarna-ipc-";

// How much of a wrong JsonId the trace shows.
constexpr std::size_t kMaxShownJsonId = 64;

// O_NONBLOCK: a FIFO planted under the file's name must fail the open, not
// hang it; it changes nothing for a regular file.
constexpr int kOpenFlags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;

int OpenRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool IsRegularFile(int fd, const std::string& path)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        TRACE(3, "Exchange file %s is not a regular file\n", path.c_str());
        return false;
    }
    return true;
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, std::string& text)
{
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        text.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        text.append(chunk, static_cast<std::size_t>(n));
    }
}

// The folder must be a real folder of this user that nobody else can enter:
// otherwise another account could have placed or replaced files in it.
bool PreparePrivateDirectory(const std::string& directory)
{
    if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) {
        TRACE(3, "Unable to create folder %s (%s)\n", directory.c_str(), std::strerror(errno));
        return false;
    }
    const int fd = OpenRetrying(directory.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        TRACE(3, "Unable to open folder %s (%s)\n", directory.c_str(), std::strerror(errno));
        return false;
    }
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
                    (st.st_mode & 077) == 0;
    ::close(fd);
    if (!ok)
        TRACE(3, "Folder %s refused: it is not private to this user\n", directory.c_str());
    return ok;
}

} // namespace

oem_qven_exchange_file::oem_qven_exchange_file(std::string fileName)
    : m_fileName(std::move(fileName))
{
}

std::string oem_qven_exchange_file::PrivateDirectory()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string directory = tmp && *tmp ? tmp : "/tmp";
    while (directory.size() > 1 && directory.back() == '/')
        directory.pop_back();
    if (directory == "/")
        directory.clear();
    return directory + kDirectoryPrefix + std::to_string(::geteuid());
}

bool oem_qven_exchange_file::Create()
{
    m_directory = PrivateDirectory();
    m_path = m_directory + "/" + m_fileName;
    // The engine process gets the path in a text field of 256 bytes; a cut
    // path would name another file.
    if (m_path.size() >= oem_qven_payload::kPathSize) {
        TRACE(3, "Exchange file path %s is longer than %u bytes\n", m_path.c_str(),
              oem_qven_payload::kPathSize - 1);
        return false;
    }
    if (!PreparePrivateDirectory(m_directory))
        return false;
    const int fd = OpenRetrying(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | kOpenFlags, 0600);
    if (fd < 0) {
        TRACE(4, "failed to create file: %s (%s)\n", m_path.c_str(), std::strerror(errno));
        return false;
    }
    const bool ok = IsRegularFile(fd, m_path) && ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
}

bool oem_qven_exchange_file::Contains(std::string_view path) const
{
    if (m_directory.empty() || path.size() <= m_directory.size() + 1)
        return false;
    if (path.compare(0, m_directory.size(), m_directory) != 0 || path[m_directory.size()] != '/')
        return false;
    const std::string_view name = path.substr(m_directory.size() + 1);
    return name.find('/') == std::string_view::npos && name != "." && name != "..";
}

bool oem_qven_exchange_file::write_json_to_file(const std::string& path, const JsonValue& value, uint32_t jsonId)
{
    std::string content = "{ \"JsonId\":";
    content += std::to_string(jsonId);
    content += ", \"JsonValue\":";
    content += JsonToString(value);
    content += '}';

    // The file is not created here: it must be the one made at start-up. It
    // is cut to the new length after the write rather than opened with
    // O_TRUNC: ext4 takes a truncation to zero followed by a rewrite for a
    // file being replaced and flushes it to disk at close, which costs
    // milliseconds per message where the temporary folder is on disk.
    const int fd = OpenRetrying(path.c_str(), O_WRONLY | kOpenFlags);
    if (fd < 0) {
        TRACE(3, "Unable to open file %s, errno = %i\n", path.c_str(), errno);
        return false;
    }
    if (!IsRegularFile(fd, path)) {
        ::close(fd);
        return false;
    }
    bool ok = WriteAll(fd, content.data(), content.size()) &&
              ::ftruncate(fd, static_cast<off_t>(content.size())) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok)
        TRACE(4, "write failed file: %s (%s)\n", path.c_str(), std::strerror(error));
    return ok;
}

bool oem_qven_exchange_file::read_json_from_file(const std::string& path, uint32_t jsonId, JsonDocument& document)
{
    const int fd = OpenRetrying(path.c_str(), O_RDONLY | kOpenFlags);
    if (fd < 0) {
        TRACE(3, "Unable to open file %s, errno = %i\n", path.c_str(), errno);
        return false;
    }
    if (!IsRegularFile(fd, path)) {
        ::close(fd);
        return false;
    }
    std::string text;
    const bool read = ReadAll(fd, text);
    const int readError = errno;
    ::close(fd);
    if (!read) {
        TRACE(4, "read failed file: %s (%s)\n", path.c_str(), std::strerror(readError));
        return false;
    }

    const JsonParseResult parsed = JsonParse(document, text);
    if (!parsed) {
        TRACE(3, "Unable to parse Json document: %s -> corrupted (%s)\n", path.c_str(), parsed.message.c_str());
        return false;
    }
    if (!JsonHasMember(document, "JsonId") || !JsonHasMember(document, "JsonValue")) {
        TRACE(3, "Missing entry \"JsonId\" or \"JsonValue\"\n");
        document.SetNull();
        return false;
    }
    // Read as unsigned 32 bits: the counter passes 2^31 in a long session.
    const JsonValue& receivedId = JsonFindMember(document, "JsonId");
    uint32_t found = 0;
    if (!JsonTryReadUint32(receivedId, found) || found != jsonId) {
        // Shown as received: an id that is no such number must not look like
        // one. Cut, so that a huge value cannot push the rest off the line.
        const std::string received = JsonToString(receivedId);
        const int shown = static_cast<int>(std::min<std::size_t>(received.size(), kMaxShownJsonId));
        TRACE(3, "wrong JsonId = %.*s%s should be %u\n", shown, received.c_str(),
              received.size() > kMaxShownJsonId ? "..." : "", jsonId);
        document.SetNull();
        return false;
    }
    JsonValue value;
    value.Swap(JsonLocateMember(document, "JsonValue")->value);
    static_cast<JsonValue&>(document).Swap(value);
    return true;
}

} // namespace oem_ui_process
