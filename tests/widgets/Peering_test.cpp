// The peering group button and its chooser of channel ranges: the ranges
// offered for each group size, exclusive checking, the title, and the
// state icon.

#include "StandardScreenTest.h"

#include "widgets/CPeeringIOButtonWidget.h"
#include "widgets/CPeeringPopUpWidget.h"
#include "widgets/CPushButton_int.h"

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using UI_Components::CPeeringIOButtonWidget;
using UI_Components::CPeeringPopUpWidget;
using UI_Components::CPushButton_int;

namespace {

constexpr int kParentId = 17;
const QRect kGeometry(2, 3, 448, 337); // cells of 149 x 67

struct Range {
    int iId;
    const char* pszText;
    int iColumn;
    int iRow;
    int iOffset;
    int iCount;
};

std::vector<Range> Ranges(const CPeeringPopUpWidget& popUp)
{
    std::vector<Range> ranges;
    for (CPushButton_int* pButton : popUp.GetButtons()) {
        EXPECT_EQ(pButton->size(), QSize(149, 67));
        ranges.push_back({pButton->GetId(), nullptr, pButton->x() / 149, pButton->y() / 67,
                          pButton->property("channel_offset").toString().toInt(),
                          pButton->property("nb_channels").toString().toInt()});
    }
    return ranges;
}

QStringList Texts(const CPeeringPopUpWidget& popUp)
{
    QStringList texts;
    for (CPushButton_int* pButton : popUp.GetButtons())
        texts << pButton->text();
    return texts;
}

QStringList CheckedTexts(const CPeeringPopUpWidget& popUp)
{
    QStringList texts;
    for (CPushButton_int* pButton : popUp.GetButtons())
        if (pButton->isChecked())
            texts << pButton->text();
    return texts;
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* pWidget) { pWidget->installEventFilter(this); }
    int nPaints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++nPaints;
        return false;
    }
};

class PeeringTest : public quarna_test::StandardScreenTest {
protected:
    void SetUp() override { ShowScreen(false); }
};

TEST_F(PeeringTest, OffersTheRangesThatLieInsideTheGroup)
{
    struct Case {
        int o;
        int n;
        std::vector<Range> ranges;
    };
    const Case cases[] = {
        {8, 8, {{0, "9-16", 0, 1, 8, 8},   {1, "9-12", 1, 1, 8, 4},   {2, "13-16", 1, 2, 12, 4},
                {3, "9-10", 2, 1, 8, 2},   {4, "11-12", 2, 2, 10, 2}, {5, "13-14", 2, 3, 12, 2},
                {6, "15-16", 2, 4, 14, 2}}},
        {0, 4, {{0, "1-4", 0, 1, 0, 4}, {1, "1-2", 1, 1, 0, 2}, {2, "3-4", 1, 2, 2, 2}}},
        {0, 2, {{0, "1-2", 0, 1, 0, 2}}},
        {4, 1, {{0, "5-5", 0, 1, 4, 1}}},
        // Smaller groups than the layout is made for keep only what they
        // hold, each range in its own place.
        {2, 3, {{0, "3-5", 0, 1, 2, 3}, {1, "3-4", 1, 1, 2, 2}}},
        {0, 5, {{0, "1-5", 0, 1, 0, 5}, {1, "1-4", 1, 1, 0, 4}, {3, "1-2", 2, 1, 0, 2}, {4, "3-4", 2, 2, 2, 2}}},
        {16, 7, {{0, "17-23", 0, 1, 16, 7}, {1, "17-20", 1, 1, 16, 4}, {3, "17-18", 2, 1, 16, 2},
                 {4, "19-20", 2, 2, 18, 2}, {5, "21-22", 2, 3, 20, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " channels at offset " << c.o);
        CPeeringPopUpWidget popUp(QStringLiteral("IN"), kGeometry, kParentId, c.o, c.n, -1, 0, &m_Screen);
        const std::vector<Range> ranges = Ranges(popUp);
        ASSERT_EQ(ranges.size(), c.ranges.size());
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            const Range& got = ranges[i];
            const Range& want = c.ranges[i];
            SCOPED_TRACE(want.pszText);
            EXPECT_EQ(popUp.GetButtons().at(static_cast<int>(i))->text(), QString::fromLatin1(want.pszText));
            EXPECT_EQ((std::vector<int>{got.iId, got.iColumn, got.iRow, got.iOffset, got.iCount}),
                      (std::vector<int>{want.iId, want.iColumn, want.iRow, want.iOffset, want.iCount}));
        }
        EXPECT_TRUE(CheckedTexts(popUp).isEmpty());
    }
}

TEST_F(PeeringTest, ChecksAtMostOneRangeAndReportsEachTap)
{
    CPeeringPopUpWidget peered(QStringLiteral("IN"), kGeometry, kParentId, 8, 8, 12, 4, &m_Screen);
    EXPECT_EQ(CheckedTexts(peered), QStringList{QStringLiteral("13-16")});

    CPeeringPopUpWidget popUp(QStringLiteral("IN"), kGeometry, kParentId, 0, 8, 0, 8, &m_Screen);
    ASSERT_EQ(CheckedTexts(popUp), QStringList{QStringLiteral("1-8")});
    ASSERT_EQ(Texts(popUp).at(3), QStringLiteral("1-2"));
    QSignalSpy chosen(&popUp, &CPeeringPopUpWidget::signalEntrySelected);

    QTest::mouseClick(popUp.GetButtons().at(3), Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst(), (QList<QVariant>{kParentId, 0, 2, true}));
    EXPECT_EQ(CheckedTexts(popUp), QStringList{QStringLiteral("1-2")});

    QTest::mouseClick(popUp.GetButtons().at(3), Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst(), (QList<QVariant>{kParentId, 0, 2, false}));
    EXPECT_TRUE(CheckedTexts(popUp).isEmpty());

    QTest::mouseClick(popUp.GetButtons().at(2), Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst(), (QList<QVariant>{kParentId, 4, 4, true}));
    EXPECT_TRUE(popUp.isVisible()) << "a choice does not close it";
}

TEST_F(PeeringTest, TitleDropsTheDevicePrefix)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ABC_D_IN : PEERED INPUT CHANNELS", "IN : PEERED INPUT CHANNELS"},
        {"ANALOG : PEERED OUTPUT CHANNELS", "ANALOG : PEERED OUTPUT CHANNELS"},
        {"DEV_", ""},
    };
    for (const auto& [pszTitle, pszShown] : cases) {
        CPeeringPopUpWidget popUp(QString::fromLatin1(pszTitle), kGeometry, kParentId, 0, 2, 0, 2, &m_Screen);
        EXPECT_EQ(popUp.GetTitle(), QString::fromLatin1(pszShown));
    }
}

TEST_F(PeeringTest, OutsidePressClosesWithoutPassingOn)
{
    auto* pBeside = new QLabel(QStringLiteral("beside"), &m_Screen);
    pBeside->setGeometry(600, 400, 100, 50);
    pBeside->show();
    QPointer<CPeeringPopUpWidget> pPopUp =
        new CPeeringPopUpWidget(QStringLiteral("IN"), kGeometry, kParentId, 0, 8, 0, 8, &m_Screen);
    QSignalSpy chosen(pPopUp.data(), &CPeeringPopUpWidget::signalEntrySelected);
    QTest::mouseClick(pPopUp->GetButtons().at(1), Qt::LeftButton);
    EXPECT_EQ(chosen.count(), 1);
    QTest::mouseClick(pBeside, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pPopUp.isNull());
    EXPECT_EQ(chosen.count(), 1);
}

TEST_F(PeeringTest, ButtonShowsTheStateIconOnlyWhileChecked)
{
    CPeeringIOButtonWidget button(5, QStringLiteral("ANALOG IN"), QRect(10, 10, 200, 90), &m_Screen);
    EXPECT_EQ(button.geometry(), QRect(10, 10, 200, 90));
    EXPECT_EQ(button.GetState(), 3);
    // The centre of the icon's area, the right half of the top third.
    const QPoint iconCentre(150, 6 + 15);
    const auto ColourAt = [&](QPoint pos) { return button.grab().toImage().pixelColor(pos).name(); };
    const auto IconCentreColour = [](const char* pszName) {
        return QIcon(QString::fromLatin1(pszName)).pixmap(30, 30).toImage().pixelColor(15, 15).name();
    };
    const QString qsConnected = IconCentreColour(":/Peer_AoIPConnected");
    const QString qsReceiving = IconCentreColour(":/Peer_AoIPReceiving");
    ASSERT_NE(qsConnected, QStringLiteral("#ffffff"));
    ASSERT_NE(qsReceiving, qsConnected);

    button.SetState(1);
    EXPECT_EQ(ColourAt(iconCentre), QStringLiteral("#282828")) << "unchecked: no icon on the dark body";
    button.SetChecked(true);
    EXPECT_TRUE(button.GetClickTarget()->isChecked());
    EXPECT_EQ(ColourAt(iconCentre), qsConnected);

    struct Step {
        int iCode;
        QString qsColour;
    };
    const Step steps[] = {
        {4, qsReceiving},
        {9, qsReceiving}, // unknown: the icon stays
        {-1, qsReceiving},
        {1, qsConnected},
        {0, QStringLiteral("#ffffff")}, // none: the body shows
        {7, QStringLiteral("#ffffff")},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.iCode);
        button.SetState(step.iCode);
        EXPECT_EQ(button.GetState(), step.iCode);
        EXPECT_EQ(ColourAt(iconCentre), step.qsColour);
    }
}

TEST_F(PeeringTest, ButtonRepaintsOnlyForANewStateAndReportsTapsAsTheyCome)
{
    CPeeringIOButtonWidget button(5, QStringLiteral("ANALOG IN"), QRect(10, 10, 200, 90), &m_Screen);
    QCoreApplication::processEvents();
    PaintCounter paints(&button);
    const auto PaintsAfter = [&](auto fnChange) {
        const int nBefore = paints.nPaints;
        fnChange();
        QCoreApplication::processEvents();
        return paints.nPaints - nBefore;
    };
    EXPECT_EQ(PaintsAfter([&] { button.SetState(4); }), 1);
    EXPECT_EQ(PaintsAfter([&] { button.SetState(4); }), 0);
    EXPECT_EQ(PaintsAfter([&] { button.SetState(3); }), 1);

    QSignalSpy clicked(&button, &CPeeringIOButtonWidget::signalClicked);
    QTest::mouseClick(button.GetClickTarget(), Qt::LeftButton);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.first(), (QList<QVariant>{5, true}));
}

} // namespace
