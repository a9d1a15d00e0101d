#include "EngineTestFixture.h"

#include "json/Json.h"

#include <QCoreApplication>

#include <chrono>

namespace quarna_test {

void EngineTestFixture::SetUp()
{
    link = std::make_shared<CRecordingDeviceLink>();
    engine = std::make_unique<CTestEngine>(link, Categories());
    const std::string name =
        std::string(CTestEngine::kEngineName) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_TRUE(engine->Init(name));
    engine->InitPresets();
    engine->InitSubsets();
}

void EngineTestFixture::TearDown()
{
    if (engine)
        engine->Stop();
}

std::string EngineTestFixture::StorageText() const
{
    JsonDocument document;
    engine->ToJson(true, document, document.GetAllocator());
    return JsonToString(document);
}

void EngineTestFixture::SetCounter(int value)
{
    engine->SetValue(false, Root() + ".music.counter", JsonValue(value), false);
}

void EngineTestFixture::Drain()
{
    // Posted events run in posting order: once the marker has run, so has
    // everything queued before it.
    bool bDone = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&bDone] { bDone = true; }, Qt::QueuedConnection);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!bDone && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    ASSERT_TRUE(bDone);
}

} // namespace quarna_test
