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

bool IsRegularFile(int fd, const std::string& path, struct stat& st)
{
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        TRACE(3, "Exchange file %s is not a regular file\n", path.c_str());
        return false;
    }
    return true;
}

// A thread's last exchange file, kept open. Opening, checking and closing
// the file for every message was most of what a message cost the two
// processes; now the name is only looked up again (one call that also gives
// the size), so a file replaced under its name is opened anew, and a name
// that has become a link or anything but a regular file is refused as it
// always was. The channel's worker and the senders each keep their own.
class CKeptExchangeFile {
public:
    explicit CKeptExchangeFile(int flags)
        : m_nFlags(flags)
    {
    }
    ~CKeptExchangeFile() { Forget(); }
    CKeptExchangeFile(const CKeptExchangeFile&) = delete;
    CKeptExchangeFile& operator=(const CKeptExchangeFile&) = delete;

    // The open file named `path`, its details in `st`; -1 with a trace when
    // there is none or it is no regular file.
    int Open(const std::string& path, struct stat& st)
    {
        if (::lstat(path.c_str(), &st) != 0) {
            TRACE(3, "Unable to open file %s, errno = %i\n", path.c_str(), errno);
            Forget();
            return -1;
        }
        if (!S_ISREG(st.st_mode)) {
            TRACE(3, "Exchange file %s is not a regular file\n", path.c_str());
            Forget();
            return -1;
        }
        if (m_fd >= 0 && m_path == path && m_dev == st.st_dev && m_ino == st.st_ino)
            return m_fd;
        Forget();
        const int fd = OpenRetrying(path.c_str(), m_nFlags | kOpenFlags);
        if (fd < 0) {
            TRACE(3, "Unable to open file %s, errno = %i\n", path.c_str(), errno);
            return -1;
        }
        // Replaced between the look-up and the open: what was opened counts.
        if (!IsRegularFile(fd, path, st)) {
            ::close(fd);
            return -1;
        }
        m_fd = fd;
        m_path = path;
        m_dev = st.st_dev;
        m_ino = st.st_ino;
        return m_fd;
    }

    void Forget()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        m_path.clear();
    }

private:
    const int m_nFlags;
    int m_fd = -1;
    std::string m_path;
    dev_t m_dev{};
    ino_t m_ino{};
};

thread_local CKeptExchangeFile t_ReadFile(O_RDONLY);
thread_local CKeptExchangeFile t_WriteFile(O_WRONLY);

bool WriteAllAt(int fd, const char* data, std::size_t size)
{
    off_t offset = 0;
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        offset += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The whole file: one call when it has not grown since `expected` was read
// (a regular file reads short only at its end).
bool ReadAllAt(int fd, std::size_t expected, std::string& text)
{
    text.resize(expected + 1);
    std::size_t done = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, &text[done], text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        done += static_cast<std::size_t>(n);
        if (done < text.size())
            break;
        text.resize(text.size() * 2);
    }
    text.resize(done);
    return true;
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
    struct stat st {};
    const bool ok = IsRegularFile(fd, m_path, st) && ::fchmod(fd, 0600) == 0;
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
    // milliseconds per message where the temporary folder is on disk. It is
    // cut only when the new content is shorter: a cut is a change of the
    // file system's records, and documents of one kind mostly keep their
    // length.
    struct stat st {};
    const int fd = t_WriteFile.Open(path, st);
    if (fd < 0)
        return false;
    const off_t length = static_cast<off_t>(content.size());
    const bool ok = WriteAllAt(fd, content.data(), content.size()) &&
                    (st.st_size <= length || ::ftruncate(fd, length) == 0);
    if (!ok) {
        TRACE(4, "write failed file: %s (%s)\n", path.c_str(), std::strerror(errno));
        t_WriteFile.Forget();
    }
    return ok;
}

bool oem_qven_exchange_file::read_json_from_file(const std::string& path, uint32_t jsonId, JsonDocument& document)
{
    struct stat st {};
    const int fd = t_ReadFile.Open(path, st);
    if (fd < 0)
        return false;
    std::string text;
    if (!ReadAllAt(fd, static_cast<std::size_t>(st.st_size), text)) {
        TRACE(4, "read failed file: %s (%s)\n", path.c_str(), std::strerror(errno));
        t_ReadFile.Forget();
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
