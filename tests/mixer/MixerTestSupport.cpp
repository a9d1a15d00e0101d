#include "MixerTestSupport.h"

#include <gtest/gtest.h>

namespace quarna_test {

MixerUnderTest NewMixer(bool bInit)
{
    MixerUnderTest under;
    under.engine = std::make_shared<CTestMixerEngine>();
    under.mixer = std::make_shared<oem_ui_process::music_engine::CMixer>(kMixerPath, 0, under.engine);
    if (bInit) {
        EXPECT_TRUE(under.mixer->Init());
    }
    return under;
}

SharedJsonDocument ParseJson(const std::string& text)
{
    SharedJsonDocument document = NewJsonDocument();
    const JsonParseResult parsed = JsonParse(*document, text);
    EXPECT_TRUE(parsed.ok) << text << ": " << parsed.message;
    return document;
}

std::vector<std::string> PublishedChanges(const SharedJsonDocument& publishList)
{
    std::vector<std::string> changes;
    if (!publishList || !publishList->IsArray())
        return changes;
    for (const JsonValue& change : publishList->GetArray())
        changes.push_back(JsonToString(change));
    return changes;
}

std::string MixerJson(const oem_ui_process::music_engine::CMixer& mixer, bool bStorage)
{
    JsonDocument document;
    document.SetObject();
    mixer.ToJson(bStorage, document, document.GetAllocator());
    return JsonToString(document);
}

std::vector<std::string> MemberNames(const std::string& json)
{
    const SharedJsonDocument document = ParseJson(json);
    std::vector<std::string> names;
    if (!document->IsObject())
        return names;
    for (auto m = document->MemberBegin(); m != document->MemberEnd(); ++m)
        names.emplace_back(m->name.GetString(), m->name.GetStringLength());
    return names;
}

std::string InputPath(int id)
{
    return std::string(kMixerPath) + ".inputs[?(@.id==" + std::to_string(id) + ")][0]";
}

std::vector<std::string> SetTexts(const CTestMixerEngine& engine)
{
    std::vector<std::string> texts;
    for (const auto& record : engine.Link().Sets())
        texts.push_back(record.text);
    return texts;
}

} // namespace quarna_test
