#include "TriggerTestSupport.h"

#include "widgets/CQuarna_TriggerPushButton.h"
#include "widgets/QtPushButtonStyleProxy.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTouchDevice>
#include <QTouchEvent>
#include <QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using quarna_test::CTestDefs;
using quarna_test::FrontPanel;
using quarna_test::InstallDefs;
using quarna_test::KeySignalRecorder;
using UI_Components::QtPushButtonStyleProxy;
using Lines = std::vector<std::string>;

namespace {

std::vector<std::string> g_DebugLines;

void RecordMessage(QtMsgType, const QMessageLogContext&, const QString& qsMessage)
{
    g_DebugLines.push_back(qsMessage.toStdString());
}

class TriggerPushButtonTest : public ::testing::Test {
protected:
    void SetUp() override { InstallDefs(new CTestDefs(quarna_test::kNeverLongPress)); }

    CQuarna_TriggerPushButton* MakeFace(CQuarna_Trigger* pTrigger)
    {
        return new CQuarna_TriggerPushButton(pTrigger, &m_Window, &QtPushButtonStyleProxy::MakeTriggerFaceStyle);
    }

    FrontPanel m_Panel;
    QWidget m_Window;
};

TEST_F(TriggerPushButtonTest, StartsWithTheTriggersLookAndFollowsIt)
{
    CQuarna_Trigger_Key* pKey = m_Panel.Key(2);
    pKey->slotSetState(false, Qt::blue, Qt::black, Qt::white, QString(), QStringLiteral("SPK A"), QPoint(3, -2));
    QSignalSpy faces(pKey, &CQuarna_Trigger_Key::signalSetStyleSheet);
    pKey->slotStateRefresh();
    const QString qsFace = faces.last().at(0).toString();

    CQuarna_TriggerPushButton* pButton = MakeFace(pKey);
    EXPECT_EQ(pButton->styleSheet(), qsFace);
    EXPECT_EQ(pButton->text(), QStringLiteral("SPK A"));
    ASSERT_NE(pButton->GetTextStyle(), nullptr);
    EXPECT_EQ(pButton->GetTextStyle()->GetTextOffset(), QPoint(3, -2));
    const auto* pProxy = dynamic_cast<const QtPushButtonStyleProxy*>(pButton->GetTextStyle());
    ASSERT_NE(pProxy, nullptr);
    EXPECT_FALSE(pProxy->m_bVertical);
    EXPECT_EQ(pProxy->m_iAlignment, 132);

    pKey->slotSetState(false, Qt::red, Qt::black, Qt::white, QString(), QStringLiteral("MUTE"), QPoint(-5, 7));
    EXPECT_TRUE(pButton->styleSheet().endsWith(QStringLiteral("background-color: #ff0000;color: #ff0000;")));
    EXPECT_EQ(pButton->text(), QStringLiteral("MUTE"));
    EXPECT_EQ(pButton->GetTextStyle()->GetTextOffset(), QPoint(-5, 7));
}

TEST_F(TriggerPushButtonTest, HidesWhileTheTriggerIsDisabled)
{
    CQuarna_Trigger_Key* pKey = m_Panel.Key(4);
    pKey->SetEnabled(false);
    CQuarna_TriggerPushButton* pButton = MakeFace(pKey);
    EXPECT_TRUE(pButton->isHidden());

    pKey->SetEnabled(true);
    pKey->slotSetState(false, Qt::red);
    EXPECT_FALSE(pButton->isHidden());

    pKey->SetEnabled(false);
    pKey->slotSetState(false, Qt::red);
    EXPECT_TRUE(pButton->isHidden());
}

TEST_F(TriggerPushButtonTest, ClicksAndTouchesPressTheTrigger)
{
    CQuarna_Trigger_Key* pKey = m_Panel.Key(1);
    KeySignalRecorder recorder(pKey);
    CQuarna_TriggerPushButton* pButton = MakeFace(pKey);

    pButton->click();
    EXPECT_EQ(recorder.m_Lines, Lines({"pressed 1", "released 1 false"}));

    QTouchDevice* pDevice = QTest::createTouchDevice();
    QTouchEvent::TouchPoint point(0);
    point.setPos(QPointF(5, 5));
    const auto touch = [&](QEvent::Type type, Qt::TouchPointState state) {
        point.setState(state);
        QTouchEvent event(type, pDevice, Qt::NoModifier, state, {point});
        event.ignore();
        const bool bHandled = QCoreApplication::sendEvent(pButton, &event);
        EXPECT_TRUE(bHandled);
        EXPECT_TRUE(event.isAccepted());
    };

    recorder.m_Lines.clear();
    g_DebugLines.clear();
    QtMessageHandler previous = qInstallMessageHandler(RecordMessage);
    touch(QEvent::TouchBegin, Qt::TouchPointPressed);
    touch(QEvent::TouchUpdate, Qt::TouchPointMoved);
    touch(QEvent::TouchEnd, Qt::TouchPointReleased);
    touch(QEvent::TouchBegin, Qt::TouchPointPressed);
    touch(QEvent::TouchCancel, Qt::TouchPointReleased);
    qInstallMessageHandler(previous);

    EXPECT_EQ(recorder.m_Lines, Lines({"pressed 1", "released 1 false", "pressed 1"}));
    EXPECT_EQ(g_DebugLines, Lines({"Touch event began.\n", "Touch event ended.", "Touch event began.\n"}));
}

TEST_F(TriggerPushButtonTest, WithoutATriggerTheFaceIsInert)
{
    CQuarna_TriggerPushButton button(nullptr, &m_Window, &QtPushButtonStyleProxy::MakeTriggerFaceStyle);
    EXPECT_EQ(button.style(), QApplication::style());
    EXPECT_TRUE(button.styleSheet().isEmpty());
    button.slotStateRefresh();
    button.click();
}

TEST_F(TriggerPushButtonTest, ReleasesItsStyleSafely)
{
    CQuarna_Trigger_Key* pKey = m_Panel.Key(3);
    std::weak_ptr<ITriggerFaceStyle> ptrStyle;
    {
        CQuarna_TriggerPushButton button(pKey, &m_Window, [&](const QPoint& qpOffset, bool bVertical, int iAlignment) {
            auto ptr = QtPushButtonStyleProxy::MakeTriggerFaceStyle(qpOffset, bVertical, iAlignment);
            ptrStyle = ptr;
            return ptr;
        });
        m_Window.resize(200, 100);
        button.setGeometry(0, 0, 200, 100);
        button.grab();
        EXPECT_FALSE(ptrStyle.expired());
    }
    EXPECT_TRUE(ptrStyle.expired());
    // The trigger outlives its face and goes on refreshing without it.
    pKey->slotSetState(false, Qt::red);

    // Without a factory the face keeps the default style.
    CQuarna_TriggerPushButton plain(pKey, &m_Window, TriggerFaceStyleFactory());
    EXPECT_EQ(plain.GetTextStyle(), nullptr);
    EXPECT_TRUE(plain.styleSheet().endsWith(QStringLiteral("background-color: #ff0000;color: #ff0000;")));
}

// The box of the pixels that are not white.
QRect InkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

QRect DrawWithProxy(const QtPushButtonStyleProxy& proxy, const QRect& rect, int iCallerFlags)
{
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPalette palette;
    palette.setColor(QPalette::WindowText, Qt::black);
    proxy.drawItemText(&painter, rect, iCallerFlags, palette, true, QStringLiteral("MMMM"), QPalette::WindowText);
    painter.end();
    return InkBox(image);
}

TEST(QtPushButtonStyleProxy, DrawsWithItsOwnAlignmentAndOffset)
{
    const QRect rect(50, 40, 200, 100);
    QtPushButtonStyleProxy centred(QPoint(0, 0), false, Qt::AlignHCenter | Qt::AlignVCenter);
    const QRect ink = DrawWithProxy(centred, rect, Qt::AlignLeft | Qt::AlignTop);
    ASSERT_FALSE(ink.isEmpty()) << "no font to draw with";
    EXPECT_NEAR(ink.center().x(), rect.center().x(), 3);
    EXPECT_NEAR(ink.center().y(), rect.center().y(), 6);

    centred.SetTextOffset(QPoint(30, -20));
    const QRect moved = DrawWithProxy(centred, rect, Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(moved.topLeft(), ink.topLeft() + QPoint(30, -20));

    // Vertical: the text reads upward inside the same rectangle.
    const QRect tall(100, 50, 40, 200);
    QtPushButtonStyleProxy vertical(QPoint(0, 0), true, Qt::AlignHCenter | Qt::AlignVCenter);
    const QRect upward = DrawWithProxy(vertical, tall, Qt::AlignLeft | Qt::AlignTop);
    ASSERT_FALSE(upward.isEmpty());
    EXPECT_TRUE(tall.contains(upward)) << upward.x() << "," << upward.y() << " " << upward.width() << "x"
                                       << upward.height();
    EXPECT_GT(upward.height(), upward.width());
}

} // namespace
