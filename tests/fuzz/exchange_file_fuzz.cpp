// The exchange file is written by the engine process: its whole content is
// outside input. What read_json_from_file accepts must write back with
// write_json_to_file and read again as the same document.

#include "FuzzJsonSame.h"
#include "FuzzTempDir.h"

#include "devicelink/local/oem_qven_exchange_file.h"
#include "json/JsonAssert.h"

#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <unistd.h>

using oem_ui_process::oem_qven_exchange_file;

namespace {

// The id that the seeds carry; any other makes the read refuse the file.
constexpr uint32_t kJsonId = 7;

std::string g_path;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    JsonSetAssertFatal(true);
    g_path = std::string(FuzzTempDir()) + "/exchange.json";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    // Cut after the write, not opened with O_TRUNC: ext4 flushes a file that
    // was truncated to zero and rewritten when it is closed, milliseconds each.
    const int fd = ::open(g_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    FuzzCheck(fd >= 0, "cannot create the exchange file");
    FuzzCheck(::write(fd, data, size) == static_cast<ssize_t>(size) && ::ftruncate(fd, static_cast<off_t>(size)) == 0,
              "cannot write the exchange file");
    ::close(fd);

    JsonDocument document;
    if (!oem_qven_exchange_file::read_json_from_file(g_path, kJsonId, document))
        return 0;

    // The largest id: the counter passes 2^31 in a long session.
    constexpr uint32_t kNextId = 0xFFFFFFFFu;
    FuzzCheck(oem_qven_exchange_file::write_json_to_file(g_path, document, kNextId), "the answer cannot be written");
    JsonDocument again;
    FuzzCheck(!oem_qven_exchange_file::read_json_from_file(g_path, kJsonId, again), "a stale id was taken");
    FuzzCheck(oem_qven_exchange_file::read_json_from_file(g_path, kNextId, again), "the answer cannot be read");
    FuzzCheck(FuzzJsonSame(document, again), "the answer reads as another document");
    return 0;
}
