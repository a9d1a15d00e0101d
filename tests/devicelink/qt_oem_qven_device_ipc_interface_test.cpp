#include "devicelink/qt_oem_qven_device_ipc_interface.h"

#include "CRecordingDeviceLink.h"
#include "json/Json.h"

#include <QCoreApplication>
#include <QMetaType>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

using oem_ui_process::qt_oem_qven_device_ipc_interface;
using quarna_test::CRecordingDeviceLink;

constexpr const char* kSendChange =
    R"({"path":"$._oem_ui_process_engine.music.mixer.strips[?(@.id==3)][0].sends[?(@.id==0)][0]",)"
    R"("value":{"gain":-60,"pan":-100,"name":"a text long enough to live outside the value"}})";

TEST(DeviceIpcInterface, ConstructionRegistersTheMetaTypes)
{
    CRecordingDeviceLink link;
    for (const char* name : {"SharedJsonDocument", "SharedConstJsonDocument", "std::string"})
        EXPECT_NE(QMetaType::type(name), QMetaType::UnknownType) << name;
    EXPECT_NE(QMetaType::type("SharedJsonDocument"), QMetaType::type("SharedConstJsonDocument"));
}

TEST(DeviceIpcInterface, SignalSetFromAThreadReachesAQueuedReceiverIntact)
{
    CRecordingDeviceLink link;
    QObject receiver;
    QThread* receivingThread = nullptr;
    std::string receivedText;
    long owners = 0;
    const JsonValue* gain = nullptr;
    SharedConstJsonDocument kept;
    QObject::connect(
        &link, &qt_oem_qven_device_ipc_interface::signalSet, &receiver,
        [&](const SharedConstJsonDocument& document) {
            receivingThread = QThread::currentThread();
            owners = document.use_count();
            receivedText = JsonToString(*document);
            gain = JsonPathFind("$._oem_ui_process_engine.music.mixer.strips[?(@.id==3)][0].sends[?(@.id==0)][0]",
                                &JsonFindMember(*document, "value"),
                                "$._oem_ui_process_engine.music.mixer.strips[?(@.id==3)][0].sends[?(@.id==0)][0].gain");
            kept = document;
        },
        Qt::QueuedConnection);

    std::thread emitter([&] {
        SharedJsonDocument document = CRecordingDeviceLink::ParseDocument(kSendChange);
        link.Emit(&qt_oem_qven_device_ipc_interface::signalSet, SharedConstJsonDocument(document));
    });
    // From here on the queued event holds the only reference to the document.
    emitter.join();

    ASSERT_TRUE(QTest::qWaitFor([&] { return receivingThread != nullptr; }, 5000));
    EXPECT_EQ(receivingThread, QCoreApplication::instance()->thread());
    EXPECT_EQ(owners, 1) << "the document must travel by handle, not by copy";
    SharedJsonDocument expected = CRecordingDeviceLink::ParseDocument(kSendChange);
    EXPECT_EQ(receivedText, JsonToString(*expected));
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(JsonReadInt32(*gain), -60);
}

TEST(DeviceIpcInterface, WritableDocumentSignalsReachSlotsOfEitherConstness)
{
    CRecordingDeviceLink link;
    QObject receiver;
    SharedConstJsonDocument readOnly;
    SharedJsonDocument writable;
    QObject::connect(
        &link, &qt_oem_qven_device_ipc_interface::signalEngine_GetConfig, &receiver,
        [&](SharedConstJsonDocument document) {
            readOnly = std::move(document);
            return true;
        },
        Qt::QueuedConnection);
    QObject::connect(
        &link, &qt_oem_qven_device_ipc_interface::signalEngine_GetConfig, &receiver,
        [&](const SharedJsonDocument& document) {
            writable = document;
            return true;
        },
        Qt::QueuedConnection);

    SharedJsonDocument sent = CRecordingDeviceLink::ParseDocument(R"({"ios":[1,2]})");
    std::thread emitter([&] {
        // A queued slot does not answer: the emitter sees false.
        EXPECT_FALSE(link.Emit(&qt_oem_qven_device_ipc_interface::signalEngine_GetConfig, sent));
    });
    emitter.join();

    ASSERT_TRUE(QTest::qWaitFor([&] { return readOnly && writable; }, 5000));
    EXPECT_EQ(readOnly.get(), sent.get());
    EXPECT_EQ(writable.get(), sent.get());
}

TEST(DeviceIpcInterface, QueuedTextSignalsCarryTheirTexts)
{
    CRecordingDeviceLink link;
    QObject receiver;
    std::string name;
    std::string path;
    QObject::connect(
        &link, &qt_oem_qven_device_ipc_interface::signalEngine_Recall, &receiver,
        [&](const std::string& strStorageName, const std::string& strPath) {
            name = strStorageName;
            path = strPath;
        },
        Qt::QueuedConnection);
    std::thread emitter([&] {
        link.Emit(&qt_oem_qven_device_ipc_interface::signalEngine_Recall, std::string("preset_3"),
                  std::string("$._oem_ui_process_engine.music.mixer"));
    });
    emitter.join();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !name.empty(); }, 5000));
    EXPECT_EQ(name, "preset_3");
    EXPECT_EQ(path, "$._oem_ui_process_engine.music.mixer");
}

TEST(DeviceIpcInterface, SignalsWithAResultAnswerFalseWithoutASlot)
{
    CRecordingDeviceLink link;
    SharedJsonDocument answer = NewJsonDocument();
    EXPECT_FALSE(link.signalShutdown());
    EXPECT_FALSE(link.signalEngine_is_present());
    EXPECT_FALSE(link.signalEngine_GetConfig(answer));
    EXPECT_FALSE(link.signalEngine_SendQuery("levels", answer));
    EXPECT_FALSE(link.signalEngine_GetIOs(answer));
}

TEST(DeviceIpcInterface, DirectSlotsAnswerTheEmitter)
{
    CRecordingDeviceLink link;
    QObject receiver;
    QObject::connect(&link, &qt_oem_qven_device_ipc_interface::signalEngine_is_present, &receiver,
                     [] { return true; }, Qt::DirectConnection);
    EXPECT_TRUE(link.signalEngine_is_present());
    // The last slot that ran decides.
    QObject::connect(&link, &qt_oem_qven_device_ipc_interface::signalEngine_is_present, &receiver,
                     [] { return false; }, Qt::DirectConnection);
    EXPECT_FALSE(link.signalEngine_is_present());

    QObject::connect(
        &link, &qt_oem_qven_device_ipc_interface::signalEngine_SendQuery, &receiver,
        [](const std::string& strQuery, const SharedJsonDocument& ptrjsAnswer) {
            ptrjsAnswer->SetObject();
            JsonAddStringMember(*ptrjsAnswer, "query", strQuery, ptrjsAnswer->GetAllocator());
            return true;
        },
        Qt::DirectConnection);
    SharedJsonDocument answer = NewJsonDocument();
    EXPECT_TRUE(link.signalEngine_SendQuery("levels", answer));
    EXPECT_EQ(JsonToString(*answer), R"({"query":"levels"})");

    QObject::connect(&link, &qt_oem_qven_device_ipc_interface::signalEngine_GetStorageDir, &receiver,
                     [](std::string& strStorageDir) { strStorageDir = "/storage/music/"; },
                     Qt::DirectConnection);
    std::string storageDir;
    link.signalEngine_GetStorageDir(storageDir);
    EXPECT_EQ(storageDir, "/storage/music/");
}

TEST(DeviceIpcInterface, SignalSpiesRecordDocuments)
{
    CRecordingDeviceLink link;
    QSignalSpy spy(&link, &qt_oem_qven_device_ipc_interface::signalStatus);
    ASSERT_TRUE(spy.isValid());
    SharedConstJsonDocument status = CRecordingDeviceLink::ParseDocument(R"({"temperature":41})");
    link.signalStatus(status);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<SharedConstJsonDocument>().get(), status.get());
}

} // namespace
