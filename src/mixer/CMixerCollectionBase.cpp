#include "mixer/CMixerCollectionBase.h"

#include "json/JsonMembers.h"
#include "json/JsonPath.h"
#include "json/JsonReads.h"
#include "json/TraceLog.h"

namespace oem_ui_process::music_engine {

CMixerCollectionBase::CMixerCollectionBase(std::string path, const std::shared_ptr<CMixer>& mixer,
                                           const SDescription& description)
    : m_path(std::move(path)), m_mixer(mixer), m_description(description)
{
}

CMixerCollectionBase::~CMixerCollectionBase() = default;

CMixerCollectionBase::SElementAddress CMixerCollectionBase::LocateElement(std::string_view path)
{
    SElementAddress address;
    SMixerPathMatch match = MixerPathSearch(path, kIdFilterOpen, kIdFilterClose);
    if (match.found) {
        address.form = SElementAddress::ById;
    } else {
        match = MixerPathSearch(path, "[", "]");
        if (!match.found)
            return address;
        address.form = SElementAddress::ByIndex;
    }
    address.bValid = MixerPathParseNumber(match.digits, address.number);
    address.remainder = PathRemainder(path.substr(match.position, match.length), path);
    return address;
}

std::int32_t CMixerCollectionBase::ReadEntryId(const JsonValue& entry, bool bQuiet)
{
    if (!bQuiet)
        return JsonReadInt32(JsonFindMember(entry, "id"));
    const JsonMember* id = entry.IsObject() ? JsonLocateMember(entry, "id") : nullptr;
    return id ? JsonReadInt32(id->value) : 0;
}

std::string CMixerCollectionBase::ElementPath(std::int32_t id) const
{
    return MixerElementPath(m_path, id);
}

void CMixerCollectionBase::TraceInvalidId() const
{
    TRACE(3, "Invalid ID\n");
}

void CMixerCollectionBase::TraceIdPresent() const
{
    TRACE(3, "ID already present\n");
}

void CMixerCollectionBase::TraceCreationFailure() const
{
    TRACE(3, "%s", m_description.creationFailure);
}

void CMixerCollectionBase::TraceNotAnArray() const
{
    TRACE(3, "jsConfig must be an array\n");
}

void CMixerCollectionBase::TraceMissing(std::int32_t id) const
{
    TRACE(4, "%s(id=%i) doesn't exist\n", m_description.elementName, id);
}

} // namespace oem_ui_process::music_engine
