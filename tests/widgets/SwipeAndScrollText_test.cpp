// The swipe recognizer, fed synthetic touch events, and the scrolling
// text, with its step timer driven by hand.

#include "widgets/QScrollText.h"
#include "widgets/QVXSwipeGesture.h"
#include "widgets/QVXSwipeGestureRecognizer.h"

#include <QApplication>
#include <QImage>
#include <QTouchDevice>
#include <QTouchEvent>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using UI_Components::QScrollText;
using UI_Components::QVXSwipeGesture;
using UI_Components::QVXSwipeGestureRecognizer;
using Result = QGestureRecognizer::Result;

namespace {

// One finger position: where it started and where it is now (screen).
struct Finger {
    QPointF start;
    QPointF now;
    Qt::TouchPointState state = Qt::TouchPointMoved;
};

class SwipeTest : public ::testing::Test {
protected:
    explicit SwipeTest(int iTouchPoints = 1)
        : m_Recognizer(iTouchPoints)
    {
    }

    void Begin() { Feed(QEvent::TouchBegin, {}); }

    Result Feed(QEvent::Type type, const std::vector<Finger>& fingers)
    {
        QList<QTouchEvent::TouchPoint> points;
        Qt::TouchPointStates states;
        int iId = 0;
        for (const Finger& finger : fingers) {
            QTouchEvent::TouchPoint point(iId++);
            point.setStartScreenPos(finger.start);
            point.setScreenPos(finger.now);
            point.setState(finger.state);
            states |= finger.state;
            points.push_back(point);
        }
        QTouchEvent event(type, nullptr, Qt::NoModifier, states, points);
        return static_cast<Result>(
            static_cast<int>(m_Recognizer.recognize(m_pGesture.get(), &m_Target, &event) & QGestureRecognizer::ResultState_Mask));
    }

    QWidget m_Target;
    QVXSwipeGestureRecognizer m_Recognizer;
    std::unique_ptr<QVXSwipeGesture> m_pGesture{static_cast<QVXSwipeGesture*>(m_Recognizer.create(nullptr))};
};

TEST_F(SwipeTest, TriggersOnlyPastFiftyPixels)
{
    const QPointF start(400, 200);
    Begin();
    EXPECT_EQ(Feed(QEvent::TouchUpdate, {{start, start + QPointF(-50, 0)}}), QGestureRecognizer::MayBeGesture);
    EXPECT_EQ(m_pGesture->HorizontalDirection(), QVXSwipeGesture::Direction_None);
    EXPECT_EQ(Feed(QEvent::TouchUpdate, {{start, start + QPointF(-51, 30)}}), QGestureRecognizer::TriggerGesture);
    EXPECT_EQ(m_pGesture->HorizontalDirection(), QVXSwipeGesture::Direction_Left);
    EXPECT_EQ(m_pGesture->VerticalDirection(), QVXSwipeGesture::Direction_None);
    EXPECT_EQ(m_pGesture->hotSpot(), start + QPointF(-51, 30));
    EXPECT_NEAR(m_pGesture->SwipeAngle(), QLineF(start, start + QPointF(-51, 30)).angle(), 1e-9);

    // The next distance counts from where it triggered.
    EXPECT_NE(Feed(QEvent::TouchUpdate, {{start, start + QPointF(-51, 80)}}), QGestureRecognizer::CancelGesture);
    EXPECT_EQ(m_pGesture->VerticalDirection(), QVXSwipeGesture::Direction_None);
    Feed(QEvent::TouchUpdate, {{start, start + QPointF(-51, 82)}});
    EXPECT_EQ(m_pGesture->VerticalDirection(), QVXSwipeGesture::Direction_Down);

    m_Recognizer.reset(m_pGesture.get());
    EXPECT_EQ(m_pGesture->HorizontalDirection(), QVXSwipeGesture::Direction_None);
    EXPECT_EQ(m_pGesture->VerticalDirection(), QVXSwipeGesture::Direction_None);
    EXPECT_EQ(m_pGesture->SwipeAngle(), 0.0);
    EXPECT_EQ(Feed(QEvent::TouchUpdate, {{start, start}}), QGestureRecognizer::CancelGesture)
        << "an update without a begin";
}

TEST_F(SwipeTest, CancelsOnReversalOrAnotherFinger)
{
    const QPointF start(100, 100);
    Begin();
    ASSERT_EQ(Feed(QEvent::TouchUpdate, {{start, start + QPointF(60, 0)}}), QGestureRecognizer::TriggerGesture);
    EXPECT_EQ(m_pGesture->HorizontalDirection(), QVXSwipeGesture::Direction_Right);
    EXPECT_EQ(Feed(QEvent::TouchUpdate, {{start, start}}), QGestureRecognizer::CancelGesture) << "turned back";

    m_Recognizer.reset(m_pGesture.get());
    Begin();
    EXPECT_EQ(Feed(QEvent::TouchUpdate, {{start, start + QPointF(10, 0)}, {start, start, Qt::TouchPointPressed}}),
              QGestureRecognizer::CancelGesture)
        << "a second finger";
    EXPECT_EQ(Feed(QEvent::TouchEnd, {{start, start, Qt::TouchPointReleased}}), QGestureRecognizer::CancelGesture)
        << "ends without having become a gesture";
}

class TwoFingerSwipeTest : public SwipeTest {
protected:
    TwoFingerSwipeTest()
        : SwipeTest(2)
    {
    }
};

TEST_F(TwoFingerSwipeTest, AveragesTheFingersAndWaitsForAll)
{
    Begin();
    EXPECT_EQ(Feed(QEvent::TouchUpdate, {{{0, 0}, {30, 0}}}), QGestureRecognizer::Ignore) << "one finger so far";
    // (120 + 0) / 2 = 60 px to the right.
    EXPECT_EQ(Feed(QEvent::TouchUpdate, {{{10, 10}, {130, 10}}, {{50, 50}, {50, 50}}}),
              QGestureRecognizer::TriggerGesture);
    EXPECT_EQ(m_pGesture->HorizontalDirection(), QVXSwipeGesture::Direction_Right);
    EXPECT_EQ(Feed(QEvent::TouchUpdate, {{{10, 10}, {130, 10}, Qt::TouchPointReleased}}),
              QGestureRecognizer::Ignore);
    EXPECT_EQ(Feed(QEvent::TouchUpdate, {{{10, 10}, {130, 10}, Qt::TouchPointPressed}}),
              QGestureRecognizer::CancelGesture)
        << "a finger landing again after all were present";
}

TEST(SwipeRecognizer, KeepsItsTouchPointsWithinWhatTheGestureStores)
{
    for (int iPoints : {-1, 0, 1, 3, 4, 10})
        EXPECT_EQ(QVXSwipeGestureRecognizer(iPoints).TouchPoints(), std::clamp(iPoints, 1, 3)) << iPoints;

    // Four fingers on a recognizer asked for four: cancelled, never read
    // past the three stored positions.
    QVXSwipeGestureRecognizer recognizer(4);
    QWidget target;
    std::unique_ptr<QGesture> pGesture(recognizer.create(&target));
    EXPECT_TRUE(target.testAttribute(Qt::WA_AcceptTouchEvents));
    QTouchEvent begin(QEvent::TouchBegin);
    recognizer.recognize(pGesture.get(), &target, &begin);
    QList<QTouchEvent::TouchPoint> points;
    for (int i = 0; i < 4; ++i) {
        QTouchEvent::TouchPoint point(i);
        point.setStartScreenPos(QPointF(10 * i, 0));
        point.setScreenPos(QPointF(10 * i + 100, 0));
        points.push_back(point);
    }
    QTouchEvent four(QEvent::TouchUpdate, nullptr, Qt::NoModifier, Qt::TouchPointMoved, points);
    EXPECT_EQ(recognizer.recognize(pGesture.get(), &target, &four) & QGestureRecognizer::ResultState_Mask,
              QGestureRecognizer::CancelGesture);
    points.removeLast();
    QTouchEvent three(QEvent::TouchUpdate, nullptr, Qt::NoModifier, Qt::TouchPointMoved, points);
    EXPECT_EQ(recognizer.recognize(pGesture.get(), &target, &three) & QGestureRecognizer::ResultState_Mask,
              QGestureRecognizer::TriggerGesture);
}

// The scrolling text, white on black, in a 200 x 30 child.
class ScrollTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pText = new QScrollText(&m_Window);
        m_pText->setGeometry(0, 0, 200, 30);
        m_pText->setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, Qt::black);
        m_pText->setPalette(palette);
        m_pText->setColor(Qt::white);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(18);
        m_pText->setFont(font);
        m_Window.resize(200, 30);
        m_Window.show();
    }

    // The leftmost column with ink, or -1.
    int InkLeft() const
    {
        const QImage image = m_pText->grab().toImage();
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) > 128)
                    return x;
        return -1;
    }

    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            m_pText->timer_timeout();
    }

    QWidget m_Window;
    QScrollText* m_pText = nullptr;
};

TEST_F(ScrollTextTest, FittingTextIsCentredAndStill)
{
    EXPECT_EQ(m_pText->GetMargin(), 10) << "a third of a new child's 30 px";
    EXPECT_EQ(m_pText->separator(), QStringLiteral("   ---   "));
    m_pText->setText(QStringLiteral("Mixer"));
    EXPECT_FALSE(m_pText->IsScrolling());
    EXPECT_FALSE(m_pText->GetStepTimer().isActive());
    const int iWidth = QFontMetrics(m_pText->font()).horizontalAdvance(QStringLiteral("Mixer"));
    EXPECT_NEAR(InkLeft(), (200 - iWidth) / 2, 3);

    m_pText->setAlignment(Qt::AlignLeft);
    EXPECT_LE(InkLeft(), 3);
    m_pText->setAlignment(Qt::AlignVCenter);
    EXPECT_EQ(InkLeft(), -1) << "no horizontal flag: nothing drawn";
}

TEST_F(ScrollTextTest, LongTextPausesThenMovesTwoPixelsAStep)
{
    m_pText->setText(QStringLiteral("A section title far too long for the row it sits in"));
    ASSERT_TRUE(m_pText->IsScrolling());
    EXPECT_TRUE(m_pText->GetStepTimer().isActive());
    EXPECT_EQ(m_pText->GetStepTimer().interval(), 50);
    const int iStart = InkLeft();
    EXPECT_NEAR(iStart, 10 + 2, 3) << "starts at the margin";
    Steps(32);
    EXPECT_EQ(InkLeft(), iStart) << "1.6 s still";
    Steps(1);
    EXPECT_EQ(InkLeft(), iStart - 2);
    Steps(3);
    EXPECT_EQ(InkLeft(), iStart - 8) << "2 px every 50 ms: 40 px a second";

    // Setting what it holds changes nothing; the separator always restarts.
    const int iOffset = m_pText->GetOffset();
    m_pText->setText(m_pText->text());
    m_pText->setColor(m_pText->color());
    m_pText->setFont(m_pText->font());
    m_pText->setAlignment(m_pText->alignment());
    EXPECT_EQ(m_pText->GetOffset(), iOffset);
    m_pText->setSeparator(m_pText->separator());
    EXPECT_EQ(m_pText->GetOffset(), -64);

    // Shortened again: still and centred.
    m_pText->setText(QStringLiteral("Short"));
    EXPECT_FALSE(m_pText->IsScrolling());
    EXPECT_FALSE(m_pText->GetStepTimer().isActive());
}

TEST_F(ScrollTextTest, TheLoopRepeatsWithoutAGap)
{
    m_pText->setText(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    ASSERT_TRUE(m_pText->IsScrolling());
    // Once the offset has wrapped round the text and its separator, the
    // text shows as it started, and on the way there the next copy fills
    // in from the right.
    const int iStart = InkLeft();
    Steps(33);
    const int iShown = QFontMetrics(m_pText->font()).horizontalAdvance(m_pText->text() + m_pText->separator());
    bool bWrapped = false;
    bool bSecondCopySeen = false;
    for (int nSteps = 0; nSteps < 2 * iShown && !bWrapped; ++nSteps) {
        m_pText->timer_timeout();
        bWrapped = m_pText->GetOffset() == 0;
        // The first copy's "A" has gone by when the offset passes the
        // text's width; its successor must be on screen by then.
        if (m_pText->GetOffset() == iShown - 100 || m_pText->GetOffset() == iShown - 99) {
            const QImage image = m_pText->grab().toImage();
            for (int x = 120; x < 200 && !bSecondCopySeen; ++x)
                for (int y = 0; y < 30; ++y)
                    bSecondCopySeen = bSecondCopySeen || qGray(image.pixel(x, y)) > 128;
        }
    }
    ASSERT_TRUE(bWrapped);
    EXPECT_TRUE(bSecondCopySeen);
    EXPECT_EQ(InkLeft(), iStart);
}

} // namespace
