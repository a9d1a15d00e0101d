// The application sheets parse, and their blocks fill the style holders
// and follow a switch of look. The holder classes belong to the widget
// families; where a family is not built here, a stand-in with the same
// qualified name and the properties under test takes its place.

#include "shell/CQuarnaMusic_Defs.h"
#include "shell/CQuarna_Properties.h"
#include "shell/CStatusBarWidget.h"
#include "shell/StyleHolder.h"

#include "CRecordingDeviceLink.h"
#include "QtWarningCatcher.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QSize>

#include <gtest/gtest.h>

#include <memory>

namespace Navigator {

class CRotaryButtonWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int InactivityTimeout MEMBER m_nInactivityTimeout)
    Q_PROPERTY(QColor BackgroundColor MEMBER m_background)
    Q_PROPERTY(QFont ValueFont MEMBER m_valueFont)
public:
    int m_nInactivityTimeout = 0;
    QColor m_background;
    QFont m_valueFont;
};

namespace SettingsRows {

class CClassRow_Properties : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Height MEMBER m_nHeight)
    Q_PROPERTY(QFont Font MEMBER m_font)
    Q_PROPERTY(QColor SeparatorColor MEMBER m_separator)
public:
    int m_nHeight = -1;
    QFont m_font;
    QColor m_separator;
};

class CClassParam_properties : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QSize Size MEMBER m_size)
    Q_PROPERTY(QColor ReadOnlyTextColor MEMBER m_readOnly)
public:
    QSize m_size;
    QColor m_readOnly;
};

} // namespace SettingsRows
} // namespace Navigator

namespace UI_Components {

class CFaderWidget_Properties : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor GainColor MEMBER m_gain)
    Q_PROPERTY(QFont GainFont MEMBER m_gainFont)
public:
    QColor m_gain;
    QFont m_gainFont;
};

} // namespace UI_Components

namespace {

using Quarna_Defs::CQuarnaMusic_Defs;

// Each test runs in its own process; the holders live to its end as they
// do in the program.
class ApplicationStyleSheets : public ::testing::Test {
protected:
    void InstallStandard() { qApp->setStyleSheet(m_defs.GetStandardApplicationStyleSheet()); }
    void InstallSettings() { qApp->setStyleSheet(m_defs.GetSettingsApplicationStyleSheet()); }

    CQuarnaMusic_Defs m_defs;
};

TEST_F(ApplicationStyleSheets, BothSheetsParseWithoutWarnings)
{
    QtWarningCatcher catcher;
    for (bool bSettings : {false, true}) {
        SCOPED_TRACE(bSettings ? "settings" : "standard");
        const QString qsSheet =
            bSettings ? m_defs.GetSettingsApplicationStyleSheet() : m_defs.GetStandardApplicationStyleSheet();
        // Built afresh each call, and never containing an unfilled marker.
        EXPECT_EQ(qsSheet, bSettings ? m_defs.GetSettingsApplicationStyleSheet()
                                     : m_defs.GetStandardApplicationStyleSheet());
        EXPECT_FALSE(qsSheet.contains(QRegularExpression(QStringLiteral("%\\d"))));
        qApp->setStyleSheet(qsSheet);
        // The sheet is parsed when the first widget is styled.
        QPushButton button;
        button.ensurePolished();
        QMessageBox box;
        box.ensurePolished();
        QTableView table;
        table.ensurePolished();
    }
    EXPECT_TRUE(catcher.Warnings().isEmpty()) << catcher.Warnings().join(QLatin1Char('\n')).toStdString();
    qApp->setStyleSheet(QString());
}

TEST_F(ApplicationStyleSheets, SheetsStartWithTheOverlayBlocks)
{
    const QString qsOverlay = Quarna_Defs::GetOverlayStyleSheet();
    EXPECT_TRUE(qsOverlay.startsWith(QStringLiteral(
        "Navigator--CRotaryButtonWidget {  qproperty-TitleYOffset: 10; qproperty-InactivityTimeout: 3000;")));
    EXPECT_TRUE(qsOverlay.contains(QStringLiteral("Navigator--CFirmwareUpdateWidget { ")));
    EXPECT_TRUE(m_defs.GetStandardApplicationStyleSheet().startsWith(qsOverlay + m_defs.GetDarkKeyboardStyleSheet()));
    EXPECT_TRUE(m_defs.GetSettingsApplicationStyleSheet().startsWith(qsOverlay + m_defs.GetLightKeyboardStyleSheet()));
}

// The status bar styles itself as it is built, like a holder.
Navigator::CStatusBarWidget* NewStatusBar()
{
    static const auto s_link = std::make_shared<quarna_test::CRecordingDeviceLink>();
    return new Navigator::CStatusBarWidget(s_link, {}, nullptr);
}

int Height(QWidget* pBar)
{
    return pBar->property("Height").toInt();
}

QColor Spotlight(QWidget* pBar)
{
    return pBar->property("SpotlightColor").value<QColor>();
}

QFont TitleFont(QWidget* pBar)
{
    return pBar->property("TitleFont").value<QFont>();
}

TEST_F(ApplicationStyleSheets, StatusBarAndOverlayFollowTheInstalledSheet)
{
    InstallStandard();
    auto* pBar = NewStatusBar();
    EXPECT_EQ(Height(pBar), 32);
    EXPECT_EQ(Spotlight(pBar).name(), QStringLiteral("#ad4006"));
    EXPECT_EQ(TitleFont(pBar).pixelSize(), 24);

    auto* pRotary = CreateStyleHolder<Navigator::CRotaryButtonWidget>();
    EXPECT_EQ(pRotary->m_nInactivityTimeout, 3000);
    EXPECT_EQ(pRotary->m_background.alpha(), 0xC8);
    EXPECT_EQ(pRotary->m_background.rgb() & 0xFFFFFF, 0x000032u);
    EXPECT_EQ(pRotary->m_valueFont.pixelSize(), 140);
    EXPECT_EQ(pRotary->m_valueFont.family(), QStringLiteral("Arial"));

    // Switching looks re-polishes the holders: the settings values arrive,
    // and the spotlight, which the settings sheet leaves out, is kept.
    InstallSettings();
    EXPECT_EQ(Height(pBar), 64);
    EXPECT_EQ(pBar->height(), 64);
    EXPECT_EQ(TitleFont(pBar).pixelSize(), 32);
    EXPECT_EQ(TitleFont(pBar).weight(), 75);
    EXPECT_EQ(Spotlight(pBar).name(), QStringLiteral("#ad4006"));

    // A status bar first polished under the settings sheet has no spotlight.
    auto* pSettingsBar = NewStatusBar();
    EXPECT_EQ(Height(pSettingsBar), 64);
    EXPECT_FALSE(Spotlight(pSettingsBar).isValid());

    InstallStandard();
    EXPECT_EQ(Height(pBar), 32);
    EXPECT_EQ(Height(pSettingsBar), 32);
    EXPECT_EQ(pSettingsBar->height(), 32);
}

TEST_F(ApplicationStyleSheets, RowAndParameterHoldersByObjectName)
{
    InstallSettings();
    auto* pAddress = CreateStyleHolder<Navigator::SettingsRows::CClassRow_Properties>(QStringLiteral("CRow_IPAddress"));
    EXPECT_EQ(pAddress->m_nHeight, 200);
    EXPECT_EQ(pAddress->m_font.pixelSize(), 32);
    auto* pNote = CreateStyleHolder<Navigator::SettingsRows::CClassRow_Properties>(QStringLiteral("CRow_Note"));
    EXPECT_EQ(pNote->m_nHeight, 68);
    EXPECT_EQ(pNote->m_font.pixelSize(), 20);
    EXPECT_EQ(pNote->m_separator.name(), QStringLiteral("#c0c0c0"));
    auto* pUnknown = CreateStyleHolder<Navigator::SettingsRows::CClassRow_Properties>(QStringLiteral("CRow_Nothing"));
    EXPECT_EQ(pUnknown->m_nHeight, -1);

    auto* pValue = CreateStyleHolder<Navigator::SettingsRows::CClassParam_properties>(QStringLiteral("CParamValue"));
    EXPECT_EQ(pValue->m_size, QSize(120, 48));
    EXPECT_EQ(pValue->m_readOnly.name(), QStringLiteral("#c0c0c0"));
    auto* pAction = CreateStyleHolder<Navigator::SettingsRows::CClassParam_properties>(QStringLiteral("CParamAction"));
    EXPECT_EQ(pAction->m_size, QSize(64, 64));
    EXPECT_FALSE(pAction->m_readOnly.isValid());
}

TEST_F(ApplicationStyleSheets, FaderGainColourPerSheet)
{
    // Created before any sheet exists: the first installation reaches it too.
    auto* pFader = CreateStyleHolder<UI_Components::CFaderWidget_Properties>();
    EXPECT_FALSE(pFader->m_gain.isValid());
    InstallStandard();
    EXPECT_EQ(pFader->m_gain.name(), QStringLiteral("#ffffff"));
    EXPECT_EQ(pFader->m_gainFont.pixelSize(), 18);
    EXPECT_EQ(pFader->m_gainFont.weight(), 60);
    InstallSettings();
    EXPECT_EQ(pFader->m_gain.name(), QStringLiteral("#ffc90e"));
}

TEST_F(ApplicationStyleSheets, CommonScreenHolder)
{
    InstallStandard();
    Navigator::CQuarna_Properties* pHolder = Navigator::CQuarna_Properties::Instance();
    EXPECT_EQ(pHolder, Navigator::CQuarna_Properties::Instance());
    EXPECT_EQ(pHolder->parent(), nullptr);
    EXPECT_FALSE(pHolder->isVisible());
    EXPECT_EQ(pHolder->BackgroundColor().name(), QStringLiteral("#0a0a0a"));
    EXPECT_EQ(pHolder->TextColor().name(), QStringLiteral("#dddddd"));
    EXPECT_EQ(pHolder->SpotlightColor().name(), QStringLiteral("#ad4006"));
    EXPECT_EQ(pHolder->Font().pixelSize(), 24);
}

} // namespace

#include "ApplicationStyleSheets_test.moc"
