#pragma once

// The engine's storage files: JSON documents kept with one backup copy
// (the file's name with ".bak" appended, holding the previous content).
//
// A file is never rewritten in place. The new text goes to a temporary file
// in the same folder, which is flushed to the disk and then renamed over the
// file; the previous file becomes the backup only once the new one is
// complete. Whatever happens on the way (a full disk, a failed rename, the
// process killed), the file and its backup hold complete documents, and a
// write that fails leaves both as they were.

#include "json/MemoryPoolAllocator.h"

#include <string>
#include <string_view>

namespace oem_ui_process {

class StorageFile {
public:
    static constexpr const char* kBackupSuffix = ".bak";
    // A file that does not parse is renamed to this, so that nothing the
    // user stored is ever deleted by a read.
    static constexpr const char* kCorruptSuffix = ".corrupt";
    // Working names beside the file; leftovers of a killed writer are
    // replaced by the next write.
    static constexpr const char* kTemporarySuffix = ".tmp";
    static constexpr const char* kNewBackupSuffix = ".bak.new";

    // Replaces the file's content by the text; the previous file, when there
    // was one, becomes the backup. False (with a trace at level 4) when
    // anything fails; the file and its backup are then unchanged.
    static bool Write(const std::string& strFile, std::string_view text);

    // Replaces the file's content by the text through its temporary name,
    // keeping no backup. False (with a trace at level 4) when anything
    // fails; the file is then unchanged.
    static bool Replace(const std::string& strFile, std::string_view text);

    // The whole file. False when it cannot be opened or read. An empty file
    // answers true and leaves the text as it was.
    static bool ReadWhole(const std::string& strFile, std::string& strText);

    // Renames the file to its ".corrupt" name (replacing an earlier one).
    static bool SetAside(const std::string& strFile);

    // True when the file system knows the path; a status error counts as
    // missing.
    static bool Exists(const std::string& strFile);

    // Removes a file; a missing one is no error, and nothing is reported.
    static void Remove(const std::string& strFile);
};

// Writes a storage file with one backup copy (StorageFile::Write).
bool write_configuration_to_storage(std::string_view strText, const std::string& strFile);

// Reads and parses a storage file into the document. A file that does not
// parse is set aside and its backup read instead; false when the file cannot
// be read, or when neither it nor its backup parses (the document then keeps
// its previous content).
bool read_configuration_from_storage(const std::string& strFile, JsonDocument& document);

// Reads a whole file into the text (StorageFile::ReadWhole).
bool read_storage_file(const std::string& strFile, std::string& strText);

} // namespace oem_ui_process
