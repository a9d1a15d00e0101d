#include "devicelink/device_errors_client.h"

#include "devicelink/DeviceErrorCode.h"
#include "json/Json.h"

#include <algorithm>
#include <string_view>

using rapidjson::SizeType;

namespace {

constexpr const char* kCounter = "counter";
constexpr const char* kCode = "code";
constexpr const char* kText = "text";
constexpr const char* kSeverity = "severity";
constexpr const char* kLastCounter = "last_counter";
constexpr const char* kReported = "reported";

// Severities of module errors (not those of log entries).
constexpr std::uint32_t kSeverityWarning = 1;
constexpr std::uint32_t kSeverityError = 2;

// Lets the cache grow for the lifetime of the object, and only then.
class AllowAllocation {
public:
    explicit AllowAllocation(MemoryPoolAllocator& allocator) : m_allocator(allocator)
    {
        m_allocator.SetProhibited(false);
    }
    ~AllowAllocation() { m_allocator.SetProhibited(true); }
    AllowAllocation(const AllowAllocation&) = delete;
    AllowAllocation& operator=(const AllowAllocation&) = delete;

private:
    MemoryPoolAllocator& m_allocator;
};

struct DeviceEntry {
    std::uint32_t counter = 0;
    std::int32_t code = 0;
    std::uint32_t severity = 0;
    bool hasText = false;
    std::string_view text;
};

bool ReadDeviceEntry(const JsonValue& entry, DeviceEntry& out)
{
    if (!entry.IsObject())
        return false;
    const JsonMember* counter = JsonLocateMember(entry, kCounter);
    const JsonMember* severity = JsonLocateMember(entry, kSeverity);
    const JsonMember* code = JsonLocateMember(entry, kCode);
    if (!counter || !severity || !code)
        return false;
    if (!JsonTryReadNullableUint32(counter->value, out.counter) || !JsonTryReadNullableUint32(severity->value, out.severity) ||
        !JsonTryReadNullableInt32(code->value, out.code))
        return false;
    if (const JsonMember* text = JsonLocateMember(entry, kText)) {
        out.hasText = true;
        // A text that is not a string counts as empty.
        out.text = JsonReadString(text->value);
    }
    return true;
}

// Members of a cache entry; the client made every one of them, so they are
// always there with their own types.
JsonValue& CacheMember(JsonValue& cached, const char* name)
{
    return JsonLocateMember(cached, name)->value;
}

const JsonValue& CacheMember(const JsonValue& cached, const char* name)
{
    return JsonLocateMember(cached, name)->value;
}

// The module's "errors" object, or null when it has none, found without the
// trace that a module of the wrong shape prints once per status.
const JsonValue* ListedErrors(const JsonValue& module)
{
    if (!module.IsObject())
        return nullptr;
    const JsonMember* state = JsonLocateMember(module, "state");
    if (!state || !state->value.IsObject())
        return nullptr;
    const JsonMember* errors = JsonLocateMember(state->value, "errors");
    return errors && errors->value.IsObject() ? &errors->value : nullptr;
}

// A cached module's "errors" object; the client made it.
const JsonValue& CachedErrors(const JsonValue& cachedModule)
{
    return CacheMember(CacheMember(cachedModule, "state"), "errors");
}

// Appends a cache entry under `key` holding zeros, an empty text with room
// for the longest text kept, and "reported" false.
JsonValue& AddCacheEntry(JsonValue& cachedErrors, std::string_view key, MemoryPoolAllocator& allocator)
{
    cachedErrors.AddMember(JsonValue(key.data(), static_cast<SizeType>(key.size()), allocator),
                           JsonValue(rapidjson::kObjectType), allocator);
    JsonValue& cached = (cachedErrors.MemberEnd() - 1)->value;
    cached.AddMember(rapidjson::StringRef(kCounter), JsonValue(0u), allocator);
    cached.AddMember(rapidjson::StringRef(kCode), JsonValue(0), allocator);
    JsonAddStringMember(cached, kText, "", allocator, device_errors_client::kMaxTextLength);
    cached.AddMember(rapidjson::StringRef(kSeverity), JsonValue(0u), allocator);
    cached.AddMember(rapidjson::StringRef(kLastCounter), JsonValue(0u), allocator);
    cached.AddMember(rapidjson::StringRef(kReported), JsonValue(false), allocator);
    return cached;
}

} // namespace

device_errors_client::device_errors_client()
{
    Allocator().SetTag(kAllocatorTag);
    Allocator().SetProhibited(true);
}

device_errors_client::~device_errors_client() = default;

void device_errors_client::reset()
{
    // Wraps instead of overflowing; only inequality with the seen generation
    // matters.
    m_nClearGeneration = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_nClearGeneration) + 1u);
    m_bError = false;
    m_bWarning = false;
}

void device_errors_client::update(const JsonValue& statusDocument, std::vector<std::string>& errors,
                                  std::vector<std::string>& warnings)
{
    if (!statusDocument.IsObject())
        return;
    const JsonMember* path = JsonLocateMember(statusDocument, "path");
    const JsonMember* value = JsonLocateMember(statusDocument, "value");
    if (!path || !value || !path->value.IsString())
        return;
    const JsonValue* modules = JsonPathFind(JsonReadString(path->value), &value->value, "$._modules");
    if (!modules || !modules->IsArray() || modules->Empty())
        return;

    // A clear is taken into account only by a status that holds the modules:
    // one that holds other parts of the status (the device sends those too)
    // would otherwise use it up without re-basing a single counter, leaving
    // every entry reported before the clear silenced until the next one, and
    // the flags raised again by counters that did not move since.
    const bool bCleared = m_nClearGeneration != m_nSeenGeneration;
    if (bCleared) {
        m_nSeenGeneration = m_nClearGeneration;
        m_bError = false;
        m_bWarning = false;
    }

    ++m_nStatus;
    if (MarkListed(*modules))
        KeepOnlyListed(*modules);

    std::size_t nLeftOut = 0;
    for (SizeType i = 0; i < modules->Size(); ++i) {
        const JsonValue& module = (*modules)[i];
        const JsonMember* state = JsonLocateMember(module, "state");
        if (!state || !state->value.IsObject())
            continue;
        const JsonMember* moduleErrors = JsonLocateMember(state->value, "errors");
        if (!moduleErrors || !moduleErrors->value.IsObject())
            continue;
        if (i >= kMaxModules) {
            nLeftOut += moduleErrors->value.MemberCount();
            continue;
        }

        JsonValue& cachedErrors = GetOrAddModuleErrors(i);
        EntryIndex& index = m_entryIndexes[i];
        for (auto m = moduleErrors->value.MemberBegin(); m != moduleErrors->value.MemberEnd(); ++m) {
            if (!UpdateEntry(m->name, m->value, cachedErrors, index, i, bCleared, errors, warnings))
                ++nLeftOut;
        }
    }
    // The same status arrives several times a second: what it leaves out is
    // told once.
    if (nLeftOut != m_nLeftOut && nLeftOut > 0)
        TRACE(4, "device errors: %zu entries left out (at most %u modules of %u entries, keys of %zu bytes)\n",
              nLeftOut, kMaxModules, kMaxEntriesPerModule, kMaxKeyLength);
    m_nLeftOut = nLeftOut;
}

bool device_errors_client::MarkListed(const JsonValue& modules)
{
    if (!m_jsCache.IsArray())
        return false;
    bool bUnlisted = false;
    for (SizeType i = 0; i < m_jsCache.Size(); ++i) {
        if (!m_jsCache[i].IsObject())
            continue;
        const JsonValue* listed = i < modules.Size() ? ListedErrors(modules[i]) : nullptr;
        if (!listed) {
            bUnlisted = true;
            continue;
        }
        EntryIndex& index = m_entryIndexes[i];
        std::size_t nListed = 0;
        for (auto m = listed->MemberBegin(); m != listed->MemberEnd(); ++m) {
            const auto found = index.find(JsonReadString(m->name));
            // A key the device names twice counts once.
            if (found != index.end() && found->second.listedIn != m_nStatus) {
                found->second.listedIn = m_nStatus;
                ++nListed;
            }
        }
        bUnlisted |= nListed < index.size();
    }
    return bUnlisted;
}

void device_errors_client::KeepOnlyListed(const JsonValue& modules)
{
    // Modules held and listed; the cache ends with the last of them.
    SizeType nModules = std::min(m_jsCache.Size(), modules.Size());
    const auto kept = [&](SizeType i) { return m_jsCache[i].IsObject() && ListedErrors(modules[i]); };
    while (nModules > 0 && !kept(nModules - 1))
        --nModules;

    JsonDocument fresh;
    MemoryPoolAllocator& allocator = fresh.GetAllocator();
    allocator.SetTag(kAllocatorTag);
    std::vector<EntryIndex> indexes(nModules);
    fresh.SetArray();
    fresh.Reserve(nModules, allocator);
    for (SizeType i = 0; i < nModules; ++i) {
        fresh.PushBack(JsonValue(), allocator);
        if (!kept(i))
            continue;
        JsonValue& errors = JsonGetOrAddMember(JsonGetOrAddMember(fresh[i], "state", allocator), "errors", allocator);
        errors.SetObject();
        const JsonValue& cachedErrors = CachedErrors(m_jsCache[i]);
        for (auto m = cachedErrors.MemberBegin(); m != cachedErrors.MemberEnd(); ++m) {
            const std::string_view key = JsonReadString(m->name);
            const auto found = m_entryIndexes[i].find(key);
            if (found == m_entryIndexes[i].end() || found->second.listedIn != m_nStatus)
                continue;
            JsonValue& copy = AddCacheEntry(errors, key, allocator);
            for (const char* name : {kCounter, kCode, kSeverity, kLastCounter, kReported})
                CacheMember(copy, name) = JsonValue(CacheMember(m->value, name), allocator);
            const JsonValue& text = CacheMember(m->value, kText);
            UpdateString(CacheMember(copy, kText), text.GetString(), text.GetStringLength(), nullptr);
            indexes[i].emplace(key, CachedEntry{errors.MemberCount() - 1, m_nStatus});
        }
    }
    allocator.SetProhibited(true);
    // The old pool goes with `fresh`.
    m_jsCache.Swap(fresh);
    m_entryIndexes.swap(indexes);
}

JsonValue& device_errors_client::GetOrAddModuleErrors(SizeType i)
{
    JsonValue* cachedErrors = nullptr;
    {
        MemoryPoolAllocator& allocator = Allocator();
        AllowAllocation allow(allocator);
        if (!m_jsCache.IsArray())
            m_jsCache.SetArray();
        while (m_jsCache.Size() <= i)
            m_jsCache.PushBack(JsonValue(), allocator);
        JsonValue& state = JsonGetOrAddMember(m_jsCache[i], "state", allocator);
        cachedErrors = &JsonGetOrAddMember(state, "errors", allocator);
    }
    if (m_entryIndexes.size() <= i)
        m_entryIndexes.resize(i + 1);
    if (!cachedErrors->IsObject())
        cachedErrors->SetObject();
    return *cachedErrors;
}

bool device_errors_client::UpdateEntry(const JsonValue& name, const JsonValue& entry, JsonValue& cachedErrors,
                                       EntryIndex& index, SizeType moduleIndex, bool bCleared,
                                       std::vector<std::string>& errors, std::vector<std::string>& warnings)
{
    DeviceEntry device;
    if (!ReadDeviceEntry(entry, device))
        return true;

    const std::string_view key = JsonReadString(name);
    JsonValue* cached = nullptr;
    if (const auto found = index.find(key); found != index.end()) {
        cached = &(cachedErrors.MemberBegin() + found->second.position)->value;
    } else {
        if (index.size() >= kMaxEntriesPerModule || key.size() > kMaxKeyLength)
            return false;
        AllowAllocation allow(Allocator());
        cached = &AddCacheEntry(cachedErrors, key, Allocator());
        index.emplace(key, CachedEntry{cachedErrors.MemberCount() - 1, m_nStatus});
        TRACE(3, "new error: code %i module %u\n", device.code, moduleIndex);
    }

    JsonValue& reported = CacheMember(*cached, kReported);
    JsonValue& counter = CacheMember(*cached, kCounter);
    JsonValue& lastCounter = CacheMember(*cached, kLastCounter);
    JsonValue& text = CacheMember(*cached, kText);

    if (bCleared)
        reported.SetBool(false);

    counter.SetUint(device.counter);
    CacheMember(*cached, kCode).SetInt(device.code);
    CacheMember(*cached, kSeverity).SetUint(device.severity);
    if (device.hasText) {
        // Cut here rather than by the fixed string, which would print its
        // "too small" line at every status update of a long text.
        UpdateString(text, device.text.data(),
                     JsonCutAtCharacter(device.text.data(), device.text.size(), kMaxTextLength), nullptr);
    }

    if (bCleared)
        lastCounter.SetUint(device.counter);

    if (lastCounter.GetUint() == counter.GetUint())
        return true;
    m_bError |= device.severity == kSeverityError;
    m_bWarning |= device.severity == kSeverityWarning;
    if (reported.GetBool())
        return true;
    reported.SetBool(true);
    std::string message(text.GetString(), text.GetStringLength());
    if (message.empty())
        message = DeviceErrorText(device.code);
    if (device.severity == kSeverityWarning) {
        warnings.push_back(std::move(message));
        m_bWarning = true;
    } else {
        errors.push_back(std::move(message));
        m_bError = true;
    }
    return true;
}
