#include "json/CJsonMemberIndex.h"

#include "json/JsonStrings.h"

#include <cstring>
#include <random>

namespace {

using rapidjson::SizeType;

// Up to this many lookups a scan of the members costs less than an index.
constexpr std::size_t kScannedLookups = 8;

thread_local std::uint64_t t_nProbes = 0;

std::string_view NameOf(const JsonValue& name)
{
    return {name.GetString(), name.GetStringLength()};
}

// Names come from devices and clients: with a hash anybody can compute, a
// change of names chosen to collide would make every lookup walk them all.
// SipHash-1-3 under a key drawn once per process keeps them apart.
struct SipKey {
    std::uint64_t k0;
    std::uint64_t k1;
};

SipKey DrawKey()
{
    std::random_device device;
    const auto word = [&device] { return (std::uint64_t{device()} << 32) | device(); };
    return {word(), word()};
}

std::uint64_t Rotl(std::uint64_t x, int b)
{
    return (x << b) | (x >> (64 - b));
}

struct SipState {
    std::uint64_t v0, v1, v2, v3;

    void Round()
    {
        v0 += v1;
        v1 = Rotl(v1, 13);
        v1 ^= v0;
        v0 = Rotl(v0, 32);
        v2 += v3;
        v3 = Rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = Rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = Rotl(v1, 17);
        v1 ^= v2;
        v2 = Rotl(v2, 32);
    }

    void Absorb(std::uint64_t word)
    {
        v3 ^= word;
        Round();
        v0 ^= word;
    }
};

std::size_t HashOf(std::string_view name)
{
    static const SipKey key = DrawKey();
    SipState state{key.k0 ^ 0x736f6d6570736575ULL, key.k1 ^ 0x646f72616e646f6dULL, key.k0 ^ 0x6c7967656e657261ULL,
                   key.k1 ^ 0x7465646279746573ULL};
    const auto* bytes = reinterpret_cast<const unsigned char*>(name.data());
    const std::size_t whole = name.size() / 8 * 8;
    for (std::size_t i = 0; i < whole; i += 8) {
        std::uint64_t word = 0;
        for (int b = 7; b >= 0; --b)
            word = (word << 8) | bytes[i + static_cast<std::size_t>(b)];
        state.Absorb(word);
    }
    std::uint64_t last = static_cast<std::uint64_t>(name.size()) << 56;
    for (std::size_t i = whole; i < name.size(); ++i)
        last |= std::uint64_t{bytes[i]} << (8 * (i - whole));
    state.Absorb(last);
    state.v2 ^= 0xff;
    for (int round = 0; round < 3; ++round)
        state.Round();
    return static_cast<std::size_t>(state.v0 ^ state.v1 ^ state.v2 ^ state.v3);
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
