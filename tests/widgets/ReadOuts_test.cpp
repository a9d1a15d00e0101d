// The volume read-out and the master gain read-out: their digit layout and
// the master gain's bright and muted looks.

#include "widgets/CMasterGainWidget.h"
#include "widgets/CVolumeWidget.h"

#include "StandardScreenTest.h"
#include "Shots.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <climits>

using UI_Components::CMasterGainWidget;
using UI_Components::CVolumeWidget;

namespace {

const QString kMinus = QString(QChar(0x2212));
const QString kInfinity = QString(QChar(0x221E));

class ReadOutsTest : public quarna_test::StandardScreenTest {
protected:
    void SetUp() override { ShowScreen(false); }

    static QLabel* Label(QWidget* pReadOut, const char* pszName)
    {
        auto* pLabel = pReadOut->findChild<QLabel*>(QLatin1String(pszName));
        EXPECT_NE(pLabel, nullptr) << pszName;
        return pLabel;
    }

    static int CountColour(const QImage& image, const QRect& area, const QColor& colour)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixelColor(x, y).rgb() == colour.rgb() ? 1 : 0;
        return n;
    }
};

// What both read-outs show for one value with a floor of -96 dB; the two
// differ only in where the sign goes.
struct DigitCase {
    int iTenths;
    int iVolumeSignX;
    int iMasterSignX;
    const char* pszDecade; // null: hidden
    const char* pszUnit;   // null: minus infinity
    const char* pszDecimal;
    bool bMinus;
};

const DigitCase kDigitCases[] = {
    {-125, 0, 14, "1", "2", ".5", true},
    {-5, 36, 30, nullptr, "0", ".5", true},
    {-35, 36, 30, nullptr, "3", ".5", true},
    {35, 36, 30, nullptr, "3", ".5", false},
    {60, 36, 30, nullptr, "6", ".0", false},
    {0, 36, 30, nullptr, "0", ".0", false},
    {-100, 0, 14, "1", "0", ".0", true},
    {-99, 36, 30, nullptr, "9", ".9", true},
    {-959, 0, 14, "9", "5", ".9", true},
    {-960, 29, 18, nullptr, nullptr, "", true},
    {-5000, 29, 18, nullptr, nullptr, "", true},
    {INT_MIN, 29, 18, nullptr, nullptr, "", true},
    {INT_MAX, 36, 30, "21474836", "4", ".7", false},
};

TEST_F(ReadOutsTest, BothReadOutsLayTheDigitsOut)
{
    CVolumeWidget volume(-96, &m_Screen);
    CMasterGainWidget master(-96, &m_Screen);
    for (const DigitCase& c : kDigitCases) {
        SCOPED_TRACE(c.iTenths);
        volume.SetValue(c.iTenths);
        master.SetValue(c.iTenths);
        for (QWidget* pReadOut : {static_cast<QWidget*>(&volume), static_cast<QWidget*>(&master)}) {
            const bool bVolume = pReadOut == &volume;
            SCOPED_TRACE(bVolume ? "volume" : "master gain");
            const char* pszPrefix = bVolume ? "VolumeWidget_" : "MasterGainWidget_";
            const auto label = [&](const char* pszPart) {
                return Label(pReadOut, (QByteArray(pszPrefix) + pszPart).constData());
            };
            EXPECT_EQ(label("Sign")->x(), bVolume ? c.iVolumeSignX : c.iMasterSignX);
            EXPECT_EQ(label("Sign")->text(), c.bMinus ? kMinus : QString());
            EXPECT_EQ(label("Decade")->isVisibleTo(pReadOut), c.pszDecade != nullptr);
            EXPECT_EQ(label("Decade")->text(), c.pszDecade ? QString::fromLatin1(c.pszDecade) : QString());
            EXPECT_EQ(label("Unit")->text(), c.pszUnit ? QString::fromLatin1(c.pszUnit) : kInfinity);
            EXPECT_EQ(label("Decimal")->text(), QString::fromLatin1(c.pszDecimal));
            EXPECT_EQ(label("dB")->text(), QStringLiteral("dB"));
        }
        // Minus infinity takes a wider unit label on both.
        EXPECT_EQ(Label(&volume, "VolumeWidget_Unit")->geometry(),
                  c.pszUnit ? QRect(60, 0, 36, 50) : QRect(49, 0, 50, 50));
        EXPECT_EQ(Label(&master, "MasterGainWidget_Unit")->geometry(),
                  c.pszUnit ? QRect(46, 1, 16, 40) : QRect(28, 1, 40, 40));
        EXPECT_EQ(Label(&master, "MasterGainWidget_Unit")->styleSheet().contains(QLatin1String("52px")),
                  c.pszUnit == nullptr);
    }
}

TEST_F(ReadOutsTest, FloorsAreComparedInTenthsAndNeverOverflow)
{
    struct Case {
        int iFloorDb;
        int iTenths;
        bool bInfinite;
    };
    const Case cases[] = {
        {0, 0, true}, {0, 1, false}, {-96, -961, true}, {INT_MIN, INT_MIN, true}, {INT_MIN, INT_MIN + 1, false},
        {INT_MAX, INT_MAX, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "floor " << c.iFloorDb << ", value " << c.iTenths);
        CVolumeWidget volume(c.iFloorDb, &m_Screen);
        CMasterGainWidget master(c.iFloorDb, &m_Screen);
        volume.SetValue(c.iTenths);
        master.SetValue(c.iTenths);
        EXPECT_EQ(Label(&volume, "VolumeWidget_Unit")->text() == kInfinity, c.bInfinite);
        EXPECT_EQ(Label(&master, "MasterGainWidget_Unit")->text() == kInfinity, c.bInfinite);
    }
}

TEST_F(ReadOutsTest, FreshReadOutsShowAQuestionMarkUntilTheFirstValue)
{
    CVolumeWidget volume(-96, &m_Screen);
    CMasterGainWidget master(-96, &m_Screen);
    EXPECT_EQ(volume.size(), QSize(132, 50));
    EXPECT_EQ(master.size(), QSize(96, 40));
    EXPECT_EQ(Label(&volume, "VolumeWidget_Unit")->text(), QStringLiteral("?"));
    EXPECT_EQ(Label(&volume, "VolumeWidget_Decimal")->text(), QStringLiteral("0"));
    EXPECT_EQ(Label(&master, "MasterGainWidget_Unit")->text(), QStringLiteral("?"));
    EXPECT_EQ(Label(&master, "MasterGainWidget_Decimal")->text(), QStringLiteral("0"));
    // Showing the mute mark lays the digits out too.
    auto* pMute = volume.findChild<QPushButton*>(QStringLiteral("VolumeWidget_Mute"));
    ASSERT_NE(pMute, nullptr);
    EXPECT_FALSE(pMute->isVisibleTo(&volume));
    volume.SetButtonVisible(1);
    EXPECT_TRUE(pMute->isVisibleTo(&volume));
    EXPECT_FALSE(pMute->icon().isNull()) << "the mute picture resolves";
    EXPECT_EQ(Label(&volume, "VolumeWidget_Unit")->text(), QStringLiteral("0"));
}

TEST_F(ReadOutsTest, MasterGainIsBrightWhenOpenedAndRedWhenMuted)
{
    struct Case {
        const char* pszName;
        bool bHighlighted;
        bool bOpened;
        QColor digits;
        QColor frame;
        bool bRed;
    };
    const QColor grey(QStringLiteral("#A9A9A9"));
    const QColor white(QStringLiteral("#FFFFFF"));
    const Case cases[] = {
        {"normal", false, false, grey, grey, false},
        {"pop-up open", false, true, white, white, false},
        {"muted", true, false, white, white, true},
        {"muted with the pop-up open", true, true, white, white, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CMasterGainWidget master(-96, &m_Screen);
        master.move(704, 0);
        master.show();
        master.SetValue(-125);
        master.SetHighlighted(c.bHighlighted);
        master.SetPopUpOpened(c.bOpened);
        const QImage image = master.grab().toImage();
        EXPECT_EQ(image.pixelColor(8, 30).rgb() == QColor(QStringLiteral("#FF0000")).rgb(), c.bRed);
        EXPECT_EQ(image.pixelColor(50, 3).rgb(), c.frame.rgb());
        EXPECT_GT(CountColour(image, QRect(46, 1, 16, 40), c.digits), 0) << "unit digit";
        EXPECT_GT(CountColour(image, QRect(70, 19, 26, 18), c.digits), 0) << "decimal";
        const QColor other = c.digits.rgb() == white.rgb() ? grey : white;
        EXPECT_EQ(CountColour(image, QRect(14, 1, 48, 40), other), 0);
        quarna_test::SaveShot(&master, QStringLiteral("master_gain_%1").arg(QLatin1String(c.pszName)).replace(' ', '_'));
    }
}

} // namespace
