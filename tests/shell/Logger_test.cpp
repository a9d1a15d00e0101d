#include "devicelink/LogEntry.h"
#include "shell/LogSeverityIcon.h"
#include "shell/ScreenBounds.h"
#include "shell/qt_qven_logger.h"

#include "CRecordingDeviceLink.h"
#include "LongDeviceData.h"
#include "StdoutCapture.h"
#include "json/Json.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using oem_ui_process::LogIcon;
using oem_ui_process::LogIconKind;
using oem_ui_process::MakeLogsDocument;
using oem_ui_process::qt_oem_qven_device_ipc_interface;
using oem_ui_process::qt_qven_logger;
using quarna_test::CRecordingDeviceLink;
using quarna_test::StdoutCapture;

SharedConstJsonDocument Parse(const std::string& text)
{
    return CRecordingDeviceLink::ParseDocument(text);
}

std::string UserEntry(unsigned severity, int code, const std::string& message)
{
    return R"({"user":true,"category":"Engine","severity":)" + std::to_string(severity) + R"(,"code":)" +
           std::to_string(code) + R"(,"message":")" + message + "\"}";
}

SharedConstJsonDocument Logs(const std::string& entries)
{
    return Parse(R"({"logs":[)" + entries + "]}");
}

class Logger : public testing::Test {
protected:
    void SetUp() override
    {
        m_link = std::make_shared<CRecordingDeviceLink>();
        m_logger = std::make_unique<qt_qven_logger>(m_link);
        ASSERT_TRUE(m_logger->Init());
        m_changed = std::make_unique<QSignalSpy>(m_logger.get(), &qt_qven_logger::signalLoggerChanged);
    }

    // Read as a view reads them.
    QAbstractItemModel& Model() { return *m_logger->GetModel(); }
    int Rows() { return Model().rowCount(); }
    QVariant Cell(int row, int column, int role = Qt::DisplayRole) { return Model().index(row, column).data(role); }
    QString Text(int row) { return Cell(row, qt_qven_logger::Column_Message).toString(); }
    QString Time(int row) { return Cell(row, qt_qven_logger::Column_Time).toString(); }
    QIcon Icon(int row) { return qvariant_cast<QIcon>(Cell(row, qt_qven_logger::Column_Icon, Qt::DecorationRole)); }
    bool IconIs(int row, LogIconKind kind)
    {
        const QIcon icon = Icon(row);
        if (kind == LogIconKind::None)
            return icon.isNull();
        return !icon.isNull() && icon.cacheKey() == LogIcon(kind).cacheKey();
    }

    std::shared_ptr<CRecordingDeviceLink> m_link;
    std::unique_ptr<qt_qven_logger> m_logger;
    std::unique_ptr<QSignalSpy> m_changed;
};

TEST(LoggerLifecycle, ConstructionWithoutALinkThrows)
{
    try {
        qt_qven_logger logger(nullptr);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "error: ptrQvenDeviceIPC empty!");
    }
}

TEST(LoggerLifecycle, InitMakesTheModelAndStopLetsGoOfTheLink)
{
    auto link = std::make_shared<CRecordingDeviceLink>();
    qt_qven_logger logger(link);
    EXPECT_EQ(logger.GetModel(), nullptr);
    EXPECT_FALSE(logger.IsErrorPresent());
    EXPECT_FALSE(logger.IsWarningPresent());
    EXPECT_FALSE(logger.HasNewEntries());

    ASSERT_TRUE(logger.Init());
    QAbstractItemModel* model = logger.GetModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->parent(), &logger);
    EXPECT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QString());
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Time"));
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Message"));

    const long owners = link.use_count();
    logger.Stop();
    EXPECT_EQ(link.use_count(), owners - 1);
    link->Emit(&qt_oem_qven_device_ipc_interface::signalLogs, Logs(UserEntry(2, 0, "after stop")));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_FALSE(logger.Init()) << "no link after Stop";
}

TEST_F(Logger, LogsOfTheLinkArriveQueuedAsRows)
{
    m_link->Emit(&qt_oem_qven_device_ipc_interface::signalLogs,
                 Logs(R"({"user":true,"category":"Engine","severity":3,"code":-1018,"message":""})"));
    EXPECT_EQ(Rows(), 0) << "delivered through the event loop";
    ASSERT_TRUE(m_changed->wait(5000));
    EXPECT_EQ(m_changed->count(), 1);
    ASSERT_EQ(Rows(), 1);
    EXPECT_TRUE(IconIs(0, LogIconKind::Warning));
    EXPECT_EQ(Cell(0, qt_qven_logger::Column_Icon).toString(), QString());
    EXPECT_EQ(Text(0), QStringLiteral("Ethernet input: CRC error"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(Time(0)).hasMatch()) << Time(0).toStdString();
    EXPECT_TRUE(m_logger->IsWarningPresent());
    EXPECT_FALSE(m_logger->IsErrorPresent());
    EXPECT_TRUE(m_logger->HasNewEntries());
}

TEST_F(Logger, SeverityChoosesIconAndFlag)
{
    struct Case {
        const char* severity;
        LogIconKind icon;
        bool error;
        bool warning;
    };
    const Case cases[] = {
        {"0", LogIconKind::Error, true, false},     {"1", LogIconKind::Error, true, false},
        {"2", LogIconKind::Error, true, false},     {"3", LogIconKind::Warning, false, true},
        {"4", LogIconKind::Error, true, false},     {"5", LogIconKind::Info, false, false},
        {"6", LogIconKind::Info, false, false},     {"7", LogIconKind::None, false, false},
        {"8", LogIconKind::None, false, false},     {"4294967295", LogIconKind::None, false, false},
        {"null", LogIconKind::Error, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.severity);
        m_logger->Clear();
        m_changed->clear();
        m_logger->slotLogs(Logs(std::string(R"({"user":true,"category":"c","severity":)") + c.severity +
                                R"(,"code":0,"message":"m"})"));
        ASSERT_EQ(Rows(), 1);
        EXPECT_TRUE(IconIs(0, c.icon));
        EXPECT_EQ(m_logger->IsErrorPresent(), c.error);
        EXPECT_EQ(m_logger->IsWarningPresent(), c.warning);
        EXPECT_TRUE(m_logger->HasNewEntries());
        EXPECT_EQ(m_changed->count(), 1);
    }
}

TEST_F(Logger, TheMessageOrElseTheCodesTextIsShown)
{
    struct Case {
        std::string entry;
        QString text;
    };
    const Case cases[] = {
        {UserEntry(5, -1018, "Stream 3 restarted"), QStringLiteral("Stream 3 restarted")},
        {UserEntry(5, -2050, ""), QStringLiteral("Engine muted")},
        {UserEntry(5, -2051, ""), QStringLiteral("Engine unmuted")},
        // Module-error codes are not log codes.
        {UserEntry(5, -14, ""), QStringLiteral("Unknown")},
        {R"({"user":true,"category":"c","severity":5,"code":null,"message":""})", QStringLiteral("Unknown")},
        {R"({"user":true,"category":"c","severity":5,"code":-1004,"message":null})",
         QStringLiteral("Temperature too high")},
        {UserEntry(5, 0, "Temp\xc3\xa9rature \xe2\x86\x91"), QString::fromUtf8("Temp\xc3\xa9rature \xe2\x86\x91")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        m_logger->Clear();
        m_logger->slotLogs(Logs(c.entry));
        ASSERT_EQ(Rows(), 1);
        EXPECT_EQ(Text(0), c.text);
    }
}

TEST_F(Logger, LongMessagesAreCutBeforeTheLogScreenMeasuresThem)
{
    for (const quarna_test::LongDeviceName& name : quarna_test::LongDeviceNames(ScreenBounds::kMaxMessageLength)) {
        SCOPED_TRACE(name.pszWhat);
        m_logger->Clear();
        m_logger->slotLogs(Logs(UserEntry(5, 0, name.text)));
        ASSERT_EQ(Rows(), 1);
        EXPECT_EQ(Text(0), name.qsShown);
    }
}

TEST_F(Logger, EntriesNotMeantForTheUserAreSilent)
{
    m_logger->slotLogs(Logs(R"({"user":false,"category":"c","severity":0,"code":0,"message":"internal"},)"
                            R"({"user":null,"category":"c","severity":0,"code":0,"message":"internal"},)"
                            R"({"user":0,"category":"c","severity":3,"code":0,"message":"internal"})"));
    EXPECT_EQ(Rows(), 0);
    EXPECT_FALSE(m_logger->IsErrorPresent());
    EXPECT_FALSE(m_logger->IsWarningPresent());
    EXPECT_FALSE(m_logger->HasNewEntries());
    EXPECT_EQ(m_changed->count(), 0);

    // Mixed with a user entry: one row, one signal.
    m_logger->slotLogs(Logs(R"({"user":false,"category":"c","severity":0,"code":0,"message":"internal"},)" +
                            UserEntry(6, 0, "shown") + "," + UserEntry(6, 0, "shown too")));
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(m_changed->count(), 1);
}

TEST_F(Logger, AnInvalidEntryIsTracedAndTheNextIsStillHandled)
{
    const char* const invalid[] = {
        R"({"user":true,"category":"c","severity":3,"message":"no code"})",
        R"({"user":true,"category":"c","code":0,"message":"no severity"})",
        R"({"user":true,"severity":3,"code":0,"message":"no category"})",
        R"({"category":"c","severity":3,"code":0,"message":"no user"})",
        R"({"user":true,"category":"c","severity":3,"code":0})",
        R"({"user":"yes","category":"c","severity":3,"code":0,"message":"m"})",
        R"({"user":true,"category":5,"severity":3,"code":0,"message":"m"})",
        R"({"user":true,"category":"c","severity":"3","code":0,"message":"m"})",
        R"({"user":true,"category":"c","severity":-1,"code":0,"message":"m"})",
        R"({"user":true,"category":"c","severity":3,"code":"-1018","message":"m"})",
        R"({"user":true,"category":"c","severity":3,"code":1e20,"message":"m"})",
        R"({"user":true,"category":"c","severity":3,"code":0,"message":42})",
        R"({"user":true,"category":"c","severity":3,"code":0,"message":{"text":"m"}})",
        R"({"user":false,"category":"c","severity":[],"code":0,"message":"m"})",
        R"(17)",
        R"("text")",
        R"(null)",
    };
    for (const char* entry : invalid) {
        SCOPED_TRACE(entry);
        m_logger->Clear();
        m_changed->clear();
        StdoutCapture capture;
        m_logger->slotLogs(Logs(std::string(entry) + "," + UserEntry(6, 0, "next")));
        const std::string out = capture.Text();
        const std::string compact = JsonToString(*Parse(entry));
        EXPECT_NE(out.find("Invalid json log: " + compact), std::string::npos) << out;
        ASSERT_EQ(Rows(), 1);
        EXPECT_EQ(Text(0), QStringLiteral("next"));
        EXPECT_FALSE(m_logger->IsWarningPresent()) << "the invalid entry set no flag";
        EXPECT_EQ(m_changed->count(), 1);
    }
}

TEST_F(Logger, AFloodOfBrokenEntriesIsTracedInTwoLines)
{
    // 2,000 entries without a code, each with a 1-kB message.
    const std::string message(1000, 'x');
    std::string entries;
    entries.reserve(2000 * (message.size() + 64));
    for (int i = 0; i < 2000; ++i)
        entries += std::string(i ? "," : "") + R"({"user":true,"category":"c","severity":3,"message":")" + message +
                   "\"}";
    StdoutCapture capture;
    m_logger->slotLogs(Logs(entries + "," + UserEntry(6, 0, "next")));
    const std::string out = capture.Text();
    EXPECT_LT(out.size(), 1000u);
    EXPECT_NE(out.find("Invalid json log: {\"user\":true"), std::string::npos) << out;
    EXPECT_NE(out.find("Invalid json log: 1999 more invalid entries left out"), std::string::npos) << out;
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Text(0), QStringLiteral("next"));
}

TEST_F(Logger, DocumentsWithoutALogsArrayAreIgnored)
{
    const char* const documents[] = {R"({})", R"({"logs":{}})", R"({"logs":5})", R"({"log":[]})", R"([1])",
                                     R"("logs")", R"({"logs":[]})"};
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        m_logger->slotLogs(Parse(document));
    }
    m_logger->slotLogs(SharedConstJsonDocument());
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(m_changed->count(), 0);
    EXPECT_FALSE(m_logger->HasNewEntries());
}

TEST_F(Logger, ClearEmptiesTheModelAndEveryFlag)
{
    m_logger->slotLogs(Logs(UserEntry(2, 0, "error") + "," + UserEntry(3, 0, "warning")));
    ASSERT_EQ(Rows(), 2);
    ASSERT_TRUE(m_logger->IsErrorPresent());
    ASSERT_TRUE(m_logger->IsWarningPresent());
    m_changed->clear();

    m_logger->Clear();
    EXPECT_EQ(Rows(), 0);
    EXPECT_FALSE(m_logger->IsErrorPresent());
    EXPECT_FALSE(m_logger->IsWarningPresent());
    EXPECT_FALSE(m_logger->HasNewEntries());
    EXPECT_EQ(m_changed->count(), 1);
}

SharedConstJsonDocument ModuleStatus(unsigned psuCounter, unsigned fanCounter)
{
    return Parse(R"({"path":"$","value":{"_modules":[{"id":7,"state":{"errors":{)"
                 R"("psu":{"counter":)" + std::to_string(psuCounter) + R"(,"severity":2,"code":-1001},)"
                 R"("fan":{"counter":)" + std::to_string(fanCounter) + R"(,"severity":1,"code":-5,"text":"Fan slow"},)"
                 R"("temp":{"counter":)" + std::to_string(psuCounter) + R"(,"severity":2,"code":-4}}}}]}})");
}

TEST_F(Logger, ModuleErrorsOfTheStatusBecomeRowsErrorsFirst)
{
    m_logger->slotStatus(ModuleStatus(1, 1));
    EXPECT_EQ(Rows(), 0) << "the first status is the baseline";
    EXPECT_EQ(m_changed->count(), 0);

    m_logger->slotStatus(ModuleStatus(2, 2));
    ASSERT_EQ(Rows(), 3);
    EXPECT_EQ(Text(0), QStringLiteral("Power supply failure"));
    EXPECT_TRUE(IconIs(0, LogIconKind::Error));
    EXPECT_EQ(Text(1), QStringLiteral("Temperature too high"));
    EXPECT_TRUE(IconIs(1, LogIconKind::Error));
    EXPECT_EQ(Text(2), QStringLiteral("Fan slow"));
    EXPECT_TRUE(IconIs(2, LogIconKind::Warning));
    EXPECT_EQ(m_changed->count(), 1);
    EXPECT_TRUE(m_logger->IsErrorPresent());
    EXPECT_TRUE(m_logger->IsWarningPresent());
    EXPECT_TRUE(m_logger->HasNewEntries());

    m_logger->slotStatus(ModuleStatus(3, 3));
    EXPECT_EQ(Rows(), 3) << "once per clear";
    EXPECT_EQ(m_changed->count(), 1);

    m_logger->Clear();
    EXPECT_FALSE(m_logger->IsErrorPresent());
    EXPECT_FALSE(m_logger->IsWarningPresent());
    m_logger->slotStatus(ModuleStatus(3, 3));
    EXPECT_EQ(Rows(), 0);
    EXPECT_FALSE(m_logger->IsErrorPresent());
    m_logger->slotStatus(ModuleStatus(3, 4));
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Text(0), QStringLiteral("Fan slow"));
    EXPECT_TRUE(m_logger->IsWarningPresent());
    EXPECT_FALSE(m_logger->IsErrorPresent());
}

// A module whose every error slot the device once filled with keys it then
// stops listing: a new error that it lists afterwards is shown, a row when
// it first occurs and again after each clear, the flag at every count.
TEST_F(Logger, ANewErrorIsShownAfterTheDeviceStopsListingAFullModule)
{
    const auto status = [](int nEntries, const std::string& prefix, unsigned counter) {
        std::string errors;
        for (int e = 0; e < nEntries; ++e) {
            const std::string key = nEntries == 1 ? prefix : prefix + std::to_string(e);
            errors += (e ? ",\"" : "\"") + key + R"(":{"counter":)" + std::to_string(counter) +
                      R"(,"severity":2,"code":-1001,"text":")" + key + " failed\"}";
        }
        return Parse(R"({"path":"$","value":{"_modules":[{"id":7,"state":{"errors":{)" + errors + "}}}]}}");
    };
    m_logger->slotStatus(status(128, "old_", 4));
    ASSERT_EQ(Rows(), 0);

    struct Count {
        unsigned counter;
        bool clearBefore;
        int rows;
    };
    const Count counts[] = {{1, false, 1}, {2, false, 1}, {3, false, 1}, {3, true, 0}, {4, false, 1}};
    for (const Count& count : counts) {
        SCOPED_TRACE(count.counter);
        if (count.clearBefore)
            m_logger->Clear();
        m_logger->slotStatus(status(1, "REALKEY", count.counter));
        ASSERT_EQ(Rows(), count.rows);
        if (count.rows == 0) {
            EXPECT_FALSE(m_logger->IsErrorPresent()) << "the first status after a clear is the baseline";
            continue;
        }
        EXPECT_EQ(Text(0), QStringLiteral("REALKEY failed"));
        EXPECT_TRUE(IconIs(0, LogIconKind::Error));
        EXPECT_TRUE(m_logger->IsErrorPresent());
    }

    // Keys that come back without having counted anything add no row.
    m_logger->slotStatus(status(128, "old_", 0));
    EXPECT_EQ(Rows(), 1);
}

TEST_F(Logger, StatusOfTheLinkArrivesQueued)
{
    m_link->Emit(&qt_oem_qven_device_ipc_interface::signalStatus, ModuleStatus(1, 1));
    m_link->Emit(&qt_oem_qven_device_ipc_interface::signalStatus, ModuleStatus(1, 2));
    m_link->Emit(&qt_oem_qven_device_ipc_interface::signalSet, ModuleStatus(5, 5));
    ASSERT_TRUE(m_changed->wait(5000));
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Text(0), QStringLiteral("Fan slow"));
}

TEST_F(Logger, ABatchIsOneInsertionAndOnlyTheNewestRowsAreKept)
{
    constexpr int kMax = ScreenBounds::kMaxLogRows;
    // Entries first … first + count - 1; the first of them an error, the
    // others information.
    auto batch = [](int first, int count) {
        std::string entries;
        for (int i = first; i < first + count; ++i)
            entries += (i == first ? "" : ",") + UserEntry(i == first ? 2 : 6, 0, "entry " + std::to_string(i));
        return Logs(entries);
    };
    auto entry = [](int i) { return QStringLiteral("entry %1").arg(i); };
    struct Step {
        const char* what;
        SharedConstJsonDocument document;
        int nRemoved;   // rows removed at the top, in one removal
        int nInserted;  // rows inserted at the bottom, in one insertion
        int nDropped;   // what the trace says was dropped; 0: no trace
        QString first;  // the oldest row kept, and the newest
        QString last;
    };
    const Step steps[] = {
        {"filled but for 400", batch(0, kMax - 400), 0, kMax - 400, 0, entry(0), entry(kMax - 401)},
        {"filled up", batch(kMax - 400, 400), 0, 400, 0, entry(0), entry(kMax - 1)},
        {"five more", batch(kMax, 5), 5, 5, 5, entry(5), entry(kMax + 4)},
        // Its own oldest rows are never converted, the model's all go.
        {"a batch beyond the bound", batch(2 * kMax, kMax + 500), kMax, kMax, kMax + 500, entry(2 * kMax + 500),
         entry(3 * kMax + 499)},
        {"the baseline of the module errors", ModuleStatus(0, 0), 0, 0, 0, entry(2 * kMax + 500),
         entry(3 * kMax + 499)},
        {"module errors count against the same bound", ModuleStatus(1, 1), 3, 3, 3, entry(2 * kMax + 503),
         QStringLiteral("Fan slow")},
    };
    QSignalSpy inserted(&Model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&Model(), &QAbstractItemModel::rowsRemoved);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const int nBefore = Rows();
        inserted.clear();
        removed.clear();
        StdoutCapture capture;
        if (JsonHasMember(*step.document, "logs"))
            m_logger->slotLogs(step.document);
        else
            m_logger->slotStatus(step.document);
        const std::string out = capture.Text();

        ASSERT_EQ(Rows(), nBefore - step.nRemoved + step.nInserted);
        ASSERT_EQ(removed.count(), step.nRemoved ? 1 : 0);
        if (step.nRemoved) {
            EXPECT_EQ(removed[0][1].toInt(), 0);
            EXPECT_EQ(removed[0][2].toInt(), step.nRemoved - 1);
        }
        ASSERT_EQ(inserted.count(), step.nInserted ? 1 : 0);
        if (step.nInserted) {
            EXPECT_EQ(inserted[0][1].toInt(), Rows() - step.nInserted);
            EXPECT_EQ(inserted[0][2].toInt(), Rows() - 1);
        }
        const std::size_t at = out.find("oldest rows dropped");
        EXPECT_EQ(at != std::string::npos, step.nDropped > 0) << out;
        EXPECT_EQ(out.find("oldest rows dropped", at + 1), std::string::npos) << "one trace";
        if (step.nDropped) {
            EXPECT_NE(out.find("log: " + std::to_string(step.nDropped) + " oldest rows dropped, the newest " +
                               std::to_string(kMax) + " kept"),
                      std::string::npos)
                << out;
        }
        EXPECT_EQ(Text(0), step.first);
        EXPECT_EQ(Text(Rows() - 1), step.last);
    }

    // An entry dropped with its batch still raises its flag.
    m_logger->Clear();
    m_logger->slotLogs(batch(0, kMax + 1));
    EXPECT_EQ(Text(0), entry(1));
    EXPECT_TRUE(IconIs(0, LogIconKind::Info));
    EXPECT_TRUE(m_logger->IsErrorPresent());
    EXPECT_TRUE(m_logger->HasNewEntries());
}

TEST_F(Logger, MakeLogsDocumentBuildsOneEntryThatTheLoggerShows)
{
    SharedJsonDocument document = MakeLogsDocument(true, "Engine", -2100, 4, "Storage \"main\" not written");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetAllocator().GetTag(), 65545);
    EXPECT_EQ(JsonToString(*document),
              R"({"logs":[{"user":true,"category":"Engine","severity":4,"code":-2100,)"
              R"("message":"Storage \"main\" not written"}]})");

    m_logger->slotLogs(document);
    ASSERT_EQ(Rows(), 1);
    EXPECT_TRUE(IconIs(0, LogIconKind::Error));
    EXPECT_EQ(Text(0), QStringLiteral("Storage \"main\" not written"));
    EXPECT_TRUE(m_logger->IsErrorPresent());

    SharedJsonDocument quiet = MakeLogsDocument(false, "", 0, 7, "");
    EXPECT_EQ(JsonToString(*quiet), R"({"logs":[{"user":false,"category":"","severity":7,"code":0,"message":""}]})");
}

TEST(LogSeverityIcons, EachKindIsDrawnAndDistinct)
{
    const LogIconKind kinds[] = {LogIconKind::Error, LogIconKind::Warning, LogIconKind::Info};
    QImage images[3];
    for (int i = 0; i < 3; ++i) {
        const QIcon icon = LogIcon(kinds[i]);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.cacheKey(), LogIcon(kinds[i]).cacheKey()) << "one shared icon per kind";
        images[i] = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(images[i].size(), QSize(32, 32));
        EXPECT_EQ(qAlpha(images[i].pixel(0, 0)), 0) << "transparent corner";
        EXPECT_EQ(qAlpha(images[i].pixel(16, 20)), 255) << "drawn middle";
    }
    EXPECT_NE(images[0], images[1]);
    EXPECT_NE(images[0], images[2]);
    EXPECT_NE(images[1], images[2]);
    EXPECT_TRUE(LogIcon(LogIconKind::None).isNull());
}

} // namespace
