#pragma once

#include "mixer/MixerPath.h"

#include "json/JsonMembers.h"
#include "json/RapidJson.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace oem_ui_process::music_engine {

// The bands of an EQ or dynamics section as its JSON forms carry them: an
// array member named by the key, and "key[i]" as the path of band i. The key
// must outlive the bands (a literal).
template <typename TBand, int N>
class CDspBands {
public:
    static constexpr int kCount = N;
    using Band = TBand;

    // -1 selects every band.
    static bool IsSelected(int selected, int band) { return selected == -1 || selected == band; }

    // Band 0 to N-1; band 0 for anything else.
    const TBand& Get(int band) const
    {
        const auto b = static_cast<unsigned>(band);
        return m_bands[b < m_bands.size() ? b : 0];
    }

    // The key's array: every band while enabled, else empty.
    void ToJson(bool bEnabled, JsonValue& object, MemoryPoolAllocator& allocator) const
    {
        JsonValue bands(rapidjson::kArrayType);
        if (bEnabled) {
            for (const TBand& band : m_bands) {
                JsonValue entry(rapidjson::kObjectType);
                band.ToJson(entry, allocator);
                bands.PushBack(entry, allocator);
            }
        }
        object.AddMember(rapidjson::StringRef(m_key), bands, allocator);
    }

    // The first N entries of the key's array, band by band; entries beyond
    // are ignored. False when the value has no such array; bChanged is set
    // when a band changed and left alone otherwise.
    bool UpdateAll(const JsonValue& value, bool& bChanged)
    {
        if (!JsonHasMember(value, m_key))
            return false;
        const JsonValue& bands = JsonFindMember(value, m_key);
        if (!bands.IsArray())
            return false;
        const rapidjson::SizeType count = bands.Size();
        for (rapidjson::SizeType i = 0; i < count && i < static_cast<rapidjson::SizeType>(N); ++i)
            bChanged |= m_bands[i].FromJson(bands[i]);
        return true;
    }

    // The band that "key[i]" names takes the value: its index, or -1 when
    // the path names none. An index too long for 32 bits names no band, like
    // one above N-1. bChanged as for UpdateAll.
    int UpdateOne(std::string_view path, const JsonValue& value, bool& bChanged)
    {
        const SMixerPathMatch match = MixerPathSearch(path, std::string(m_key) + '[', "]");
        std::int32_t band = 0;
        if (!match.found || !MixerPathParseNumber(match.digits, band) || band >= N)
            return -1;
        bChanged |= m_bands[static_cast<std::size_t>(band)].FromJson(value);
        return band;
    }

    // The selected bands (all for -1) of these into `other`.
    void CopyTo(CDspBands& other, int band) const
    {
        for (std::size_t b = 0; b < m_bands.size(); ++b) {
            if (IsSelected(band, static_cast<int>(b)))
                other.m_bands[b] = m_bands[b];
        }
    }

protected:
    explicit CDspBands(const char* key) : m_key(key) {}
    ~CDspBands() = default;
    CDspBands(const CDspBands&) = default;
    CDspBands& operator=(const CDspBands&) = default;

    std::array<TBand, N> m_bands;

private:
    const char* m_key;
};

} // namespace oem_ui_process::music_engine
