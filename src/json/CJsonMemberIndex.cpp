#include "json/CJsonMemberIndex.h"

#include "json/JsonStrings.h"

#include <cstring>
#include <functional>

namespace {

using rapidjson::SizeType;

// Up to this many lookups a scan of the members costs less than an index.
constexpr std::size_t kScannedLookups = 8;

thread_local std::uint64_t t_nProbes = 0;

std::string_view NameOf(const JsonValue& name)
{
    return {name.GetString(), name.GetStringLength()};
}

std::size_t HashOf(std::string_view name)
{
    return std::hash<std::string_view>{}(name);
}

} // namespace

CJsonMemberIndex::CJsonMemberIndex(JsonValue& object, std::size_t lookups)
    : m_object(object)
{
    if (lookups > kScannedLookups)
        Build(static_cast<std::size_t>(object.MemberCount()) + lookups);
}

std::uint64_t CJsonMemberIndex::ProbeCount()
{
    return t_nProbes;
}

void CJsonMemberIndex::Build(std::size_t capacityFor)
{
    std::size_t size = 16;
    while (size < 2 * capacityFor)
        size *= 2;
    m_slots.assign(size, 0);
    m_nIndexed = 0;
    for (SizeType i = 0; i < m_object.MemberCount(); ++i)
        Insert(i);
}

bool CJsonMemberIndex::NameAt(SizeType member, std::string_view name) const
{
    ++t_nProbes;
    const JsonValue& text = (m_object.MemberBegin() + member)->name;
    return text.GetStringLength() == name.size() && std::memcmp(text.GetString(), name.data(), name.size()) == 0;
}

void CJsonMemberIndex::Insert(SizeType member)
{
    const std::string_view name = NameOf((m_object.MemberBegin() + member)->name);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = HashOf(name) & mask;; slot = (slot + 1) & mask) {
        if (m_slots[slot] == 0) {
            m_slots[slot] = member + 1;
            ++m_nIndexed;
            return;
        }
        // A later member of a name already indexed stays unfound, as it
        // would be by a scan.
        if (NameAt(m_slots[slot] - 1, name))
            return;
    }
}

JsonMember* CJsonMemberIndex::Locate(std::string_view name)
{
    if (m_slots.empty()) {
        for (auto m = m_object.MemberBegin(); m != m_object.MemberEnd(); ++m) {
            if (NameAt(static_cast<SizeType>(m - m_object.MemberBegin()), name))
                return &*m;
        }
        return nullptr;
    }
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = HashOf(name) & mask; m_slots[slot] != 0; slot = (slot + 1) & mask) {
        if (NameAt(m_slots[slot] - 1, name))
            return &*(m_object.MemberBegin() + (m_slots[slot] - 1));
    }
    return nullptr;
}

JsonValue& CJsonMemberIndex::Append(std::string_view name, MemoryPoolAllocator& allocator)
{
    JsonValue copy;
    SetStringRaw(copy, name.data(), name.size(), &allocator, static_cast<unsigned>(name.size()));
    JsonValue null;
    m_object.AddMember(copy, null, allocator);
    const SizeType added = m_object.MemberCount() - 1;
    if (!m_slots.empty()) {
        if (2 * (m_nIndexed + 1) > m_slots.size())
            Build(2 * (m_nIndexed + 1));
        else
            Insert(added);
    }
    return (m_object.MemberEnd() - 1)->value;
}
