// The log screen on the device log model: the table's columns, following
// the newest row, the clear box (answered from a timer by its name), and
// the log counted as read when the screen goes.

#include "shell/CLocalLoops.h"
#include "shell/CLoggerWidget.h"
#include "shell/CQuarnaMusic_Defs.h"
#include "shell/CStatusBarWidget.h"
#include "shell/ScreenBounds.h"
#include "shell/qt_qven_logger.h"

#include "CRecordingDeviceLink.h"
#include "Shots.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace {

using Navigator::CLoggerWidget;
using oem_ui_process::qt_qven_logger;
using quarna_test::CRecordingDeviceLink;
using Link = oem_ui_process::qt_oem_qven_device_ipc_interface;

class LoggerWidget : public testing::Test {
protected:
    void SetUp() override
    {
        qApp->setStyleSheet(m_defs.GetSettingsApplicationStyleSheet());
        ASSERT_TRUE(m_logger->Init());
    }
    void TearDown() override { qApp->setStyleSheet(QString()); }

    void Log(int nCount, unsigned severity = 6, const std::string& prefix = "entry")
    {
        std::string entries;
        for (int i = 0; i < nCount; ++i) {
            if (i)
                entries += ',';
            entries += R"({"user":true,"category":"Engine","severity":)" + std::to_string(severity) +
                       R"(,"code":0,"message":")" + prefix + " " + std::to_string(i) + "\"}";
        }
        m_link->Emit(&Link::signalLogs, CRecordingDeviceLink::ParseDocument(R"({"logs":[)" + entries + "]}"));
        QCoreApplication::sendPostedEvents();
    }

    std::unique_ptr<CLoggerWidget> MakeScreen(bool bWithLogger = true)
    {
        auto screen = std::make_unique<CLoggerWidget>(m_link, QList<QVariant>(), nullptr);
        screen->resize(800, 448);
        if (bWithLogger)
            screen->SetLogger(m_logger);
        EXPECT_TRUE(screen->Init());
        screen->show();
        return screen;
    }

    static bool NewestRowVisible(QTableView& table)
    {
        QCoreApplication::processEvents();
        const int nLast = table.model()->rowCount() - 1;
        const QRect row = table.visualRect(table.model()->index(nLast, 2));
        return row.isValid() && row.bottom() < table.viewport()->height() + 1 && row.top() >= 0;
    }

    // Clicks a cell; the box that opens is answered by `answer` once it is up.
    static void ClickCellAndAnswer(QTableView& table, int nRow, std::function<void(QMessageBox&)> answer,
                                   bool& bBoxSeen)
    {
        AnswerWhenUp(std::move(answer), bBoxSeen);
        const QRect cell = table.visualRect(table.model()->index(nRow, 2));
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }

    static void AnswerWhenUp(std::function<void(QMessageBox&)> answer, bool& bBoxSeen)
    {
        bBoxSeen = false;
        QTimer::singleShot(0, [&bBoxSeen, answer] {
            for (QWidget* pWidget : QApplication::topLevelWidgets()) {
                auto* pBox = qobject_cast<QMessageBox*>(pWidget);
                if (pBox && pBox->objectName() == QStringLiteral("CLoggerWidget_MessageBox") && pBox->isVisible()) {
                    bBoxSeen = true;
                    EXPECT_EQ(pBox->text(), QStringLiteral("Clear all?"));
                    EXPECT_EQ(pBox->defaultButton(), pBox->button(QMessageBox::No));
                    EXPECT_EQ(pBox->parent(), nullptr);
                    answer(*pBox);
                    return;
                }
            }
        });
    }

    Quarna_Defs::CQuarnaMusic_Defs m_defs;
    std::shared_ptr<CRecordingDeviceLink> m_link = std::make_shared<CRecordingDeviceLink>();
    std::shared_ptr<qt_qven_logger> m_logger = std::make_shared<qt_qven_logger>(m_link);
};

TEST_F(LoggerWidget, TableShowsTheModelFullWidth)
{
    auto screen = MakeScreen();
    QTableView* pTable = screen->GetTable();
    ASSERT_NE(pTable, nullptr);
    EXPECT_EQ(pTable->model(), m_logger->GetModel());
    EXPECT_EQ(pTable->geometry(), QRect(0, 0, 800, 448));
    EXPECT_EQ(pTable->columnWidth(0), 32);
    EXPECT_EQ(pTable->columnWidth(1), 110);
    EXPECT_EQ(pTable->columnWidth(2), 658);
    EXPECT_TRUE(pTable->verticalHeader()->isHidden());
    EXPECT_EQ(pTable->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(pTable->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(pTable->selectionMode(), QAbstractItemView::NoSelection);
    EXPECT_EQ(pTable->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(pTable->iconSize(), QSize(24, 24));

    // Without a logger the screen stays empty.
    auto empty = MakeScreen(false);
    EXPECT_EQ(empty->GetTable(), nullptr);
}

TEST_F(LoggerWidget, TheNewestRowStaysInView)
{
    Log(100);
    auto screen = MakeScreen();
    QTableView& table = *screen->GetTable();
    EXPECT_GT(table.verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(NewestRowVisible(table));
    EXPECT_FALSE(table.visualRect(table.model()->index(0, 2)).intersects(table.viewport()->rect()));

    Log(1, 3, "a warning whose text is long enough to wrap over more than one line of the message column, "
              "so that its row grows when rows are fitted to their contents");
    EXPECT_EQ(table.model()->rowCount(), 101);
    EXPECT_TRUE(NewestRowVisible(table));
}

// Tells which rows the table measured.
class CMeasuredRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_rows.insert(index.row());
        return QStyledItemDelegate::sizeHint(option, index);
    }
    mutable std::set<int> m_rows;
};

TEST_F(LoggerWidget, ABatchSizesOnlyItsOwnRows)
{
    constexpr int kMax = ScreenBounds::kMaxLogRows;
    struct Case {
        const char* pszWhat;
        int nBefore;
        int nBatch;
    };
    const Case cases[] = {
        {"one row", 100, 1},
        {"a batch", 100, 300},
        {"a batch that drops the oldest rows", kMax - 50, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        m_logger->Clear();
        Log(c.nBefore);
        auto screen = MakeScreen();
        QTableView& table = *screen->GetTable();
        auto* pMeasured = new CMeasuredRows(&table);
        table.setItemDelegate(pMeasured);

        Log(c.nBatch, 3, "a warning whose text is long enough to wrap over more than one line of the message "
                         "column, so that its row grows when it is fitted to its contents");
        const int nRows = table.model()->rowCount();
        ASSERT_EQ(nRows, std::min(kMax, c.nBefore + c.nBatch));
        std::set<int> added;
        for (int iRow = nRows - c.nBatch; iRow < nRows; ++iRow)
            added.insert(iRow);
        EXPECT_EQ(pMeasured->m_rows, added);
        EXPECT_GT(table.rowHeight(nRows - 1), table.rowHeight(0)) << "the new rows fit their wrapped texts";
        EXPECT_GT(table.rowHeight(nRows - c.nBatch), table.rowHeight(0));
        EXPECT_TRUE(NewestRowVisible(table));
    }
}

TEST_F(LoggerWidget, AClickAsksBeforeClearing)
{
    Log(5);
    auto screen = MakeScreen();
    QTableView& table = *screen->GetTable();
    bool bBoxSeen = false;

    struct Case {
        const char* pszAnswer;
        std::function<void(QMessageBox&)> answer;
        int nRowsAfter;
    };
    const Case cases[] = {
        {"No", [](QMessageBox& box) { box.button(QMessageBox::No)->click(); }, 5},
        {"closed", [](QMessageBox& box) { box.reject(); }, 5},
        {"Yes", [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }, 0},
    };
    for (const Case& c : cases) {
        ClickCellAndAnswer(table, 1, c.answer, bBoxSeen);
        EXPECT_TRUE(bBoxSeen) << c.pszAnswer;
        EXPECT_EQ(table.model()->rowCount(), c.nRowsAfter) << c.pszAnswer;
    }
    EXPECT_FALSE(m_logger->HasNewEntries());
}

TEST_F(LoggerWidget, AScreenThatGoesWhileItsBoxIsOpenClearsNothing)
{
    Log(5);
    struct Case {
        const char* pszWhat;
        bool bEndLoopsFirst;
    };
    // The shell ends the open loops before it deletes screens; a screen that
    // goes without that takes its box along, and nothing is cleared either.
    const Case cases[] = {{"loops ended first", true}, {"Yes after the screen went", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        auto screen = MakeScreen();
        QPointer<CLoggerWidget> pScreen = screen.get();
        bool bBoxSeen = false;
        bool bBoxStayed = false;
        AnswerWhenUp(
            [&](QMessageBox& box) {
                const QPointer<QMessageBox> pBox(&box);
                if (c.bEndLoopsFirst)
                    Navigator::CLocalLoops::CancelAll();
                screen.reset();
                bBoxStayed = pBox && pBox->isVisible();
                if (bBoxStayed)
                    pBox->button(QMessageBox::Yes)->click();
            },
            bBoxSeen);
        QMetaObject::invokeMethod(pScreen, "slotClear");
        EXPECT_TRUE(bBoxSeen);
        EXPECT_FALSE(pScreen);
        EXPECT_FALSE(bBoxStayed);
        EXPECT_EQ(m_logger->GetModel()->rowCount(), 5);
        EXPECT_EQ(Navigator::CLocalLoops::Count(), 0);
    }
}

TEST_F(LoggerWidget, LeavingCountsTheLogAsRead)
{
    auto link = std::make_shared<CRecordingDeviceLink>();
    Navigator::CStatusBarWidget bar(link, {}, nullptr);
    bar.SetLogger(m_logger);
    Log(2, 1);
    ASSERT_TRUE(bar.IsBlinking());

    QSignalSpy changed(m_logger.get(), &qt_qven_logger::signalLoggerChanged);
    MakeScreen().reset();
    EXPECT_FALSE(m_logger->HasNewEntries());
    EXPECT_TRUE(m_logger->IsErrorPresent());
    EXPECT_EQ(changed.count(), 0) << "read silently";
    EXPECT_TRUE(bar.IsBlinking()) << "until the logger next changes";

    // From the next change on, the error shows steadily.
    emit m_logger->signalLoggerChanged();
    EXPECT_FALSE(bar.IsBlinking());
    bool bErrorShown = false;
    for (const auto& item : bar.Items())
        bErrorShown = bErrorShown || item.qsIcon == QStringLiteral(":/Log_Error");
    EXPECT_TRUE(bErrorShown);
}

TEST_F(LoggerWidget, Shot)
{
    Log(3, 6, "information");
    Log(2, 3, "warning");
    Log(2, 1, "error");
    auto screen = MakeScreen();
    EXPECT_FALSE(quarna_test::SaveShot(screen.get(), QStringLiteral("logger_screen")).isEmpty());
}

} // namespace
