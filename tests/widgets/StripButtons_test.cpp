// The strip menu button and the mix button: their colour rules sampled from
// rendered pixels, the fitting of names and badges against the installed
// font, and their taps.

#include "widgets/CMixButtonWidget.h"
#include "widgets/CStripButtonMenuWidget.h"

#include "StandardScreenTest.h"
#include "Shots.h"

#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>

using UI_Components::CMixButtonWidget;
using UI_Components::CStripButtonMenuWidget;

namespace {

const QColor kGrey(QStringLiteral("#A9A9A9"));
const QColor kBlack(QStringLiteral("#000000"));
const QColor kWhite(QStringLiteral("#FFFFFF"));

// A point of the body clear of texts, marks and bands, and the left edge of
// the frame.
const QPoint kBodyPoint(12, 33);
const QPoint kFramePoint(6, 35);
const QRect kNameArea(8, 37, 64, 32);

int CountColour(const QImage& image, const QRect& area, const QColor& colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y).rgb() == colour.rgb() ? 1 : 0;
    return n;
}

QFont ArialAt(int iPixels, bool bBold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(iPixels);
    font.setBold(bBold);
    return font;
}

class StripButtonsTest : public quarna_test::StandardScreenTest {
protected:
    void SetUp() override { ShowScreen(false); }
};

TEST_F(StripButtonsTest, StripButtonPicksBodyAndTextByTheFirstMatchingRule)
{
    using Setup = std::function<void(CStripButtonMenuWidget&)>;
    struct Case {
        const char* pszName;
        Setup setup;
        QColor body;
        QColor text;
    };
    const QColor green(QStringLiteral("#00C000"));
    const QColor orange(QStringLiteral("#FF8000"));
    const QColor blue(QStringLiteral("#00A0FF"));
    const Case cases[] = {
        {"filled group", [](auto& b) { b.SetFilled(true); b.SetColor("#00C000"); b.SetOwnColor("#00A0FF"); },
         green, kBlack},
        {"own input of a coloured bus", [](auto& b) { b.SetBadgeColor("#FF8000"); }, orange, kBlack},
        {"own input, black own colour", [](auto& b) { b.SetBadgeColor("#FF8000"); b.SetOwnColor("#000000"); },
         orange, kBlack},
        {"own input of a black bus", [](auto& b) { b.SetBadgeColor("#000000"); }, kBlack, kGrey},
        {"own colour beats the badge colour",
         [](auto& b) { b.SetBadgeColor("#FF8000"); b.SetOwnColor("#00A0FF"); b.SetTextColor("#000000"); }, blue,
         kBlack},
        {"black strip with no text colour", [](auto& b) { b.SetOwnColor("#000000"); }, kBlack, kGrey},
        {"group colour as bars", [](auto& b) { b.SetColor("#00C000"); b.SetOwnColor("#00A0FF"); }, kBlack, kGrey},
        {"no colour at all", [](auto&) {}, kBlack, kGrey},
        {"unreadable colour", [](auto& b) { b.SetOwnColor("not a colour"); }, kBlack, kGrey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CStripButtonMenuWidget button(QRect(0, 400, 79, 70), 18, &m_Screen);
        button.SetName(QStringLiteral("HIM"));
        c.setup(button);
        button.show();
        const QImage image = button.grab().toImage();
        EXPECT_EQ(image.pixelColor(kBodyPoint).rgb(), c.body.rgb());
        EXPECT_GT(CountColour(image, kNameArea, c.text), 0) << "text colour";
        EXPECT_EQ(image.pixelColor(kFramePoint).rgb(), kGrey.rgb()) << "frame";
    }
}

TEST_F(StripButtonsTest, StripButtonDrawsBarsBandsSelectionAndTheCheckedLook)
{
    CStripButtonMenuWidget button(QRect(0, 400, 79, 70), 18, &m_Screen);
    button.SetName(QStringLiteral("HIM"));
    button.SetOwnColor(QStringLiteral("#00A0FF"));
    button.show();
    const auto grab = [&] { return button.grab().toImage(); };

    button.SetColor(QStringLiteral("#00C000"));
    QImage image = grab();
    EXPECT_EQ(image.pixelColor(40, 4).name(), QStringLiteral("#00c000")) << "top bar";
    EXPECT_EQ(image.pixelColor(40, 65).name(), QStringLiteral("#00c000")) << "bottom bar";
    button.SetColor(QString());

    button.SetLinkedRight(true);
    button.SetLinkedLeft(true);
    button.update();
    image = grab();
    EXPECT_EQ(image.pixelColor(72, 35).rgb(), kBlack.rgb()) << "right band";
    EXPECT_EQ(image.pixelColor(72, 1).rgb(), kBlack.rgb()) << "the band runs the full height";
    EXPECT_EQ(image.pixelColor(kFramePoint).rgb(), kGrey.rgb()) << "only one band with both links";
    button.SetLinkedRight(false);
    button.update();
    image = grab();
    EXPECT_EQ(image.pixelColor(kFramePoint).rgb(), kBlack.rgb()) << "left band";
    EXPECT_NE(image.pixelColor(72, 35).rgb(), kBlack.rgb());
    button.SetLinkedLeft(false);

    button.SetSelected(true);
    button.update();
    EXPECT_EQ(grab().pixelColor(kFramePoint).name(), QStringLiteral("#a40000"));

    QSignalSpy checked(&button, &CStripButtonMenuWidget::signalMenuButtonChecked);
    button.SetColor(QStringLiteral("#00C000"));
    button.SetLinkedRight(true);
    QTest::mouseClick(button.GetClickTarget(), Qt::LeftButton, {}, QPoint(40, 35));
    ASSERT_EQ(checked.count(), 1);
    EXPECT_TRUE(checked.at(0).at(0).toBool());
    image = grab();
    EXPECT_EQ(image.pixelColor(kBodyPoint).name(), QStringLiteral("#282828"));
    EXPECT_EQ(image.pixelColor(kFramePoint).rgb(), kWhite.rgb()) << "white frame, not the selection";
    EXPECT_EQ(image.pixelColor(40, 4).name(), QStringLiteral("#282828")) << "no bars";
    EXPECT_NE(image.pixelColor(72, 35).rgb(), kBlack.rgb()) << "no band";
    EXPECT_GT(CountColour(image, kNameArea, kWhite), 0);
    quarna_test::SaveShot(&button, QStringLiteral("strip_button_checked"));

    QTest::mouseClick(button.GetClickTarget(), Qt::LeftButton, {}, QPoint(40, 35));
    ASSERT_EQ(checked.count(), 2);
    EXPECT_FALSE(checked.at(1).at(0).toBool());
}

TEST_F(StripButtonsTest, StripButtonMarksTalkInputEqAndDynamics)
{
    CStripButtonMenuWidget button(QRect(0, 400, 79, 70), 18, &m_Screen);
    button.SetTopText(QStringLiteral("12"));
    button.SetTalkInput(true);
    button.SetEqOn(true);
    button.SetDynamicsOn(true);
    button.show();
    const QImage image = button.grab().toImage();
    EXPECT_EQ(image.pixelColor(29, 7).name(), QStringLiteral("#005dff")) << "talk badge";
    EXPECT_GT(CountColour(image, QRect(28, 6, 23, 19), QColor(QStringLiteral("#D1D1D1"))), 0) << "top text";
    EXPECT_EQ(image.pixelColor(15, 15).name(), QStringLiteral("#a349a4"));
    EXPECT_EQ(image.pixelColor(65, 15).name(), QStringLiteral("#ffc90e"));
    quarna_test::SaveShot(&button, QStringLiteral("strip_button_marks"));
}

TEST_F(StripButtonsTest, StripNamesShrinkToFitButNeverBelowTwelvePixels)
{
    const int iBase = 18;
    const auto width = [](const QString& qsText, int iSize) {
        return QFontMetrics(ArialAt(iSize)).horizontalAdvance(qsText);
    };
    for (const char* pszName : {"", "Vox", "Kick In", "Overheads L", "Acoustic Guitar", "Backing vocals left",
                                "A name far too long for any strip button at all"}) {
        SCOPED_TRACE(pszName);
        CStripButtonMenuWidget button(QRect(0, 400, 79, 70), iBase, &m_Screen);
        button.SetName(QString::fromUtf8(pszName));
        const QString qsName = button.GetName();
        const int iSize = button.NamePixelSize();
        EXPECT_LE(iSize, iBase);
        EXPECT_GE(iSize, 12);
        if (iSize < iBase) {
            EXPECT_GE(width(qsName, iSize + 1), 64) << "shrunk only while too wide";
        }
        if (iSize > 12) {
            EXPECT_LT(width(qsName, iSize), 64) << "fits unless at the floor";
        }
    }
    CStripButtonMenuWidget button(QRect(0, 400, 79, 70), iBase, &m_Screen);
    button.SetName(QStringLiteral("A name far too long for any strip button at all"));
    EXPECT_EQ(button.NamePixelSize(), 12);
}

TEST_F(StripButtonsTest, BadgesWiderThanTheirFrameGoOnePixelSmaller)
{
    const int iBase = 18;
    for (const char* pszBadge : {"BUS", "MY INPUT", "HEADPHONES", "MONITOR MIX 12"}) {
        SCOPED_TRACE(pszBadge);
        CStripButtonMenuWidget button(QRect(0, 400, 79, 70), iBase, &m_Screen);
        button.SetBadgeText(QString::fromLatin1(pszBadge));
        const int w = QFontMetrics(ArialAt(iBase - 6, true)).horizontalAdvance(QString::fromLatin1(pszBadge));
        const bool bTooWide = w > 55;
        EXPECT_EQ(button.BadgePixelSize(), bTooWide ? iBase - 7 : iBase - 6);
        const int g = bTooWide ? 59 : w + 4;
        EXPECT_EQ(button.BadgeFrame(), QRect(79 / 2 - g / 2, 70 / 2 - 8, g + 1, 15));
    }
}

TEST_F(StripButtonsTest, MixButtonFitsTheBusNameIntoItsLabel)
{
    const QRect label(14, 0, 53, 70);
    const auto width = [&](const QString& qsText, int iSize) {
        return QFontMetrics(ArialAt(iSize)).boundingRect(label, Qt::AlignCenter, qsText).width();
    };
    for (const char* pszName : {"", "MIX", "Drums", "Keyboards", "Monitor wedge 3",
                                "A bus name far longer than any label could hold"}) {
        SCOPED_TRACE(pszName);
        CMixButtonWidget button(QRect(0, 0, 80, 70), 21, &m_Screen);
        button.SetText(QStringLiteral("A bus name far longer than any label could hold"));
        button.SetText(QString::fromUtf8(pszName));
        EXPECT_EQ(button.GetText(), QString::fromUtf8(pszName));
        const int iSize = button.TextPixelSize();
        EXPECT_LE(iSize, 21) << "back to the base size first";
        EXPECT_GE(iSize, 12);
        if (iSize < 21) {
            EXPECT_GT(width(button.GetText(), iSize + 1), 53);
        }
        if (iSize > 12) {
            EXPECT_LE(width(button.GetText(), iSize), 53);
        }
    }
}

TEST_F(StripButtonsTest, MixButtonLooksCheckedEnabledAndDisabled)
{
    CMixButtonWidget button(QRect(0, 0, 80, 70), 21, &m_Screen);
    button.SetText(QStringLiteral("MIX"));
    button.show();
    const auto grab = [&] { return button.grab().toImage(); };
    const QRect labelArea(14, 0, 53, 70);
    const QPoint body(10, 60);

    struct Case {
        const char* pszColour;
        QColor label;
    };
    for (const Case& c : {Case{"#00A0FF", kBlack}, Case{"#000000", kGrey}, Case{"", kGrey}}) {
        SCOPED_TRACE(c.pszColour);
        button.SetColor(QString::fromLatin1(c.pszColour));
        button.update();
        const QImage image = grab();
        EXPECT_EQ(image.pixelColor(body).rgb(), QColor(*c.pszColour ? c.pszColour : "#000000").rgb());
        EXPECT_EQ(image.pixelColor(kFramePoint).rgb(), kGrey.rgb());
        EXPECT_GT(CountColour(image, labelArea, c.label), 0);
    }

    button.SetColor(QStringLiteral("#00A0FF"));
    button.SetEqOn(true);
    button.SetDynamicsOn(true);
    QSignalSpy checked(&button, &CMixButtonWidget::signalMixButtonChecked);
    QTest::mouseClick(button.GetClickTarget(), Qt::LeftButton, {}, QPoint(40, 35));
    ASSERT_EQ(checked.count(), 1);
    QImage image = grab();
    EXPECT_EQ(image.pixelColor(body).name(), QStringLiteral("#282828"));
    EXPECT_EQ(image.pixelColor(kFramePoint).rgb(), kWhite.rgb());
    EXPECT_GT(CountColour(image, labelArea, kWhite), 0);
    EXPECT_EQ(image.pixelColor(80 - 15, 10).name(), QStringLiteral("#a349a4"));
    EXPECT_EQ(image.pixelColor(80 - 15, 70 - 10).name(), QStringLiteral("#ffc90e"));
    quarna_test::SaveShot(&button, QStringLiteral("mix_button_checked"));

    button.GetClickTarget()->setChecked(false);
    button.GetClickTarget()->setEnabled(false);
    button.update();
    image = grab();
    EXPECT_EQ(image.pixelColor(body).name(), QStringLiteral("#00a0ff"));
    EXPECT_EQ(image.pixelColor(kFramePoint).name(), QStringLiteral("#4b4b4b"));
    EXPECT_GT(CountColour(image, labelArea, QColor(QStringLiteral("#4B4B4B"))), 0);
    EXPECT_EQ(CountColour(image, QRect(14, 18, 53, 34), kBlack), 0) << "no black label";
    QTest::mouseClick(button.GetClickTarget(), Qt::LeftButton, {}, QPoint(40, 35));
    EXPECT_EQ(checked.count(), 1) << "a disabled button never emits";
    quarna_test::SaveShot(&button, QStringLiteral("mix_button_disabled"));
}

TEST_F(StripButtonsTest, MixButtonLeftAlignsOnlyAtTheSmallestSize)
{
    CMixButtonWidget button(QRect(0, 0, 80, 70), 21, &m_Screen);
    button.SetColor(QStringLiteral("#00A0FF"));
    button.show();
    const auto firstInkColumn = [&] {
        const QImage image = button.grab().toImage();
        for (int x = 14; x < 67; ++x)
            for (int y = 0; y < 70; ++y)
                if (image.pixelColor(x, y).rgb() == kBlack.rgb())
                    return x;
        return -1;
    };
    button.SetText(QStringLiteral("A bus name far longer than any label could hold"));
    ASSERT_EQ(button.TextPixelSize(), 12);
    EXPECT_LE(firstInkColumn(), 16);
    button.SetText(QStringLiteral("MIX"));
    ASSERT_GT(button.TextPixelSize(), 12);
    EXPECT_GT(firstInkColumn(), 20) << "centred";
}

} // namespace
