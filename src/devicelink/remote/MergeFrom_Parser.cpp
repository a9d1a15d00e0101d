#include "devicelink/remote/MergeFrom_Parser.h"

#include "json/CJsonMemberIndex.h"
#include "json/JsonResizeInPlace.h"
#include "json/JsonStrings.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

using rapidjson::SizeType;

// A conflicting text is quoted only this far: the line says what happened,
// the whole text is the device's.
constexpr std::size_t kQuotedTextBytes = 128;

// Every kind of note is printed once per merge, however many elements it
// concerns: a device's array of millions of elements must not turn one small
// change into millions of lines.
struct MergeNotes {
    struct Kind {
        std::size_t count = 0;
        // The first occurrence's text, cut.
        std::string quoted;
        // The first index.
        SizeType index = 0;

        void Note(const JsonValue* text, SizeType at = 0)
        {
            if (count++ != 0)
                return;
            index = at;
            if (text) {
                const std::size_t length = text->GetStringLength();
                quoted.assign(text->GetString(), JsonCutAtCharacter(text->GetString(), length, kQuotedTextBytes));
            }
        }
    };

    Kind appended;
    Kind sourceString;
    Kind targetString;
};

void PrintNoteCount(std::size_t count, const char* what)
{
    if (count > 1)
        std::printf(": %zu %s", count, what);
    std::printf("\n");
}

void ReportMergeNotes(const MergeNotes& notes)
{
    if (notes.appended.count != 0) {
        std::printf("rapidjson: MergeFrom_Parser: index(%u) out of range", notes.appended.index);
        PrintNoteCount(notes.appended.count, "elements appended");
    }
    if (notes.sourceString.count != 0) {
        std::printf("rapidjson: UpdateFrom_Parser: source(%s) is a string but target is not",
                    notes.sourceString.quoted.c_str());
        PrintNoteCount(notes.sourceString.count, "values left as they were");
    }
    if (notes.targetString.count != 0) {
        std::printf("rapidjson: UpdateFrom_Parser: target(%s) is a string but source is not neither a null",
                    notes.targetString.quoted.c_str());
        PrintNoteCount(notes.targetString.count, "values left as they were");
    }
}

void MergeValue(const JsonValue& source, JsonValue& target, MemoryPoolAllocator& allocator, MergeNotes& notes);

void AppendCopy(JsonValue& array, const JsonValue& source, MemoryPoolAllocator& allocator)
{
    JsonValue copy;
    JsonCopyFrom(copy, source, allocator, 0);
    JsonAppendElement(array, copy, allocator);
}

void MergeObject(const JsonValue& source, JsonValue& target, MemoryPoolAllocator& allocator, MergeNotes& notes)
{
    if (!target.IsObject())
        target.SetObject();
    CJsonMemberIndex members(target, source.MemberCount());
    for (auto m = source.MemberBegin(); m != source.MemberEnd(); ++m) {
        const std::string_view name(m->name.GetString(), m->name.GetStringLength());
        if (JsonMember* existing = members.Locate(name)) {
            MergeValue(m->value, existing->value, allocator, notes);
            continue;
        }
        JsonCopyFrom(members.Append(name, allocator), m->value, allocator, 0);
    }
}

void MergeArray(const JsonValue& source, JsonValue& target, MemoryPoolAllocator& allocator, MergeNotes& notes)
{
    if (!target.IsArray()) {
        target.SetArray();
        // Reserved slots are constructed as nulls, so the resize below finds
        // nothing to revive in them.
        JsonReserveArray(target, source.Size(), allocator);
    }
    if (target.Size() != source.Size())
        JsonResizeInPlace(target, source.Size());
    for (SizeType i = 0; i < source.Size(); ++i) {
        if (i < target.Size()) {
            MergeValue(source[i], target[i], allocator, notes);
            continue;
        }
        notes.appended.Note(nullptr, i);
        AppendCopy(target, source[i], allocator);
    }
}

void MergeScalar(const JsonValue& source, JsonValue& target, MemoryPoolAllocator& allocator, MergeNotes& notes)
{
    const bool sourceIsString = source.IsString();
    const bool targetIsString = target.IsString();
    if (!sourceIsString && !targetIsString) {
        JsonAssignScalar(target, source);
    } else if (sourceIsString && targetIsString) {
        UpdateString(target, source.GetString(), source.GetStringLength(), &allocator);
    } else if (source.IsNull()) {
        UpdateString(target, "", 0, &allocator);
    } else if (sourceIsString) {
        notes.sourceString.Note(&source);
    } else {
        notes.targetString.Note(&target);
    }
}

void MergeValue(const JsonValue& source, JsonValue& target, MemoryPoolAllocator& allocator, MergeNotes& notes)
{
    if (source.IsObject())
        MergeObject(source, target, allocator, notes);
    else if (source.IsArray())
        MergeArray(source, target, allocator, notes);
    else
        MergeScalar(source, target, allocator, notes);
}

} // namespace

void MergeFrom_Parser(const JsonValue& source, JsonValue& target, MemoryPoolAllocator& allocator)
{
    MergeNotes notes;
    MergeValue(source, target, allocator, notes);
    ReportMergeNotes(notes);
}
