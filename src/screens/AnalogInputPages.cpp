#include "screens/AnalogInputPages.h"

#include "engine/PreampLinks.h"
#include "shell/ScreenBounds.h"

#include "json/Json.h"

#include <algorithm>
#include <cstdint>

namespace Navigator {

namespace {

bool HasAnalogInSchema(const JsonValue& module)
{
    if (!JsonHasMember(module, "schemas"))
        return false;
    const JsonValue& schemas = JsonFindMember(module, "schemas");
    if (!schemas.IsArray())
        return false;
    return std::any_of(schemas.Begin(), schemas.End(),
                       [](const JsonValue& schema) { return JsonReadString(schema) == kAnalogInSchema; });
}

// The module's "state.ios_info.current_nb_inputs", 0 when absent.
std::int64_t InputCount(const JsonValue& module)
{
    if (!JsonHasMember(module, "state"))
        return 0;
    const JsonValue& state = JsonFindMember(module, "state");
    if (!JsonHasMember(state, "ios_info"))
        return 0;
    const JsonValue& info = JsonFindMember(state, "ios_info");
    if (!JsonHasMember(info, "current_nb_inputs"))
        return 0;
    return JsonReadInt64(JsonFindMember(info, "current_nb_inputs"));
}

} // namespace

QVector<CWidgetInfo> BuildAnalogInputPages(const JsonValue& modules)
{
    QVector<CWidgetInfo> pages;
    if (!modules.IsArray())
        return pages;
    unsigned int uOrdinal = 0;
    for (const JsonValue& module : modules.GetArray()) {
        if (!module.IsObject()) {
            JsonHasMember(module, "schemas");
            continue;
        }
        if (JsonHasMember(module, "io_hidden") && JsonToBool(JsonFindMember(module, "io_hidden")))
            continue;
        if (!HasAnalogInSchema(module))
            continue;
        const int iModuleId = JsonHasMember(module, "id") ? JsonReadInt32(JsonFindMember(module, "id")) : 0;
        std::int64_t nInputs = InputCount(module);
        if (nInputs < 0) {
            TRACE(4, "module %d reports %lld inputs; taken as none\n", iModuleId, static_cast<long long>(nInputs));
            continue;
        }
        if (nInputs > ScreenBounds::kMaxChannelsPerModule) {
            TRACE(4, "module %d reports %lld inputs; the pages of the first %d only\n", iModuleId,
                  static_cast<long long>(nInputs), ScreenBounds::kMaxChannelsPerModule);
            nInputs = ScreenBounds::kMaxChannelsPerModule;
        }
        const QString qsName =
            JsonHasMember(module, "name") ? ScreenBounds::ShownName(JsonFindMember(module, "name")) : QString();
        const auto uInputs = static_cast<unsigned int>(nInputs);
        for (unsigned int uFirst = 0; uFirst < uInputs; uFirst += 2) {
            if (uOrdinal >= oem_ui_process::music_engine::kMaxPreampLinkPages) {
                TRACE(4, "module %d: no pages beyond the first %u\n", iModuleId,
                      oem_ui_process::music_engine::kMaxPreampLinkPages);
                return pages;
            }
            const unsigned int uCount = std::min(2u, uInputs - uFirst);
            pages.append(CWidgetInfo(QString::fromLatin1(kAnalogInPageClass), qsName,
                                     {QVariant(iModuleId), QVariant(uFirst), QVariant(uCount), QVariant(uOrdinal)}, 0));
            ++uOrdinal;
        }
    }
    return pages;
}

} // namespace Navigator
