#include "actuators/ITriggerStyle.h"
#include "shell/CDefsTriggerStyle.h"
#include "shell/CQuarnaMusic_Defs.h"
#include "shell/CQuarna_Defs.h"

#include "QtWarningCatcher.h"

#include <QLabel>
#include <QPixmap>
#include <QRawFont>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using Quarna_Defs::CQuarna_Defs;
using Quarna_Defs::CQuarnaMusic_Defs;

const QString s_qsPopUpDefault = QStringLiteral(
    "CChoicesSelectorPopup{ qproperty-multichoice_popup_background_color: #808080;"
    " qproperty-multichoice_popup_border_width:6px; qproperty-multichoice_popup_border_radius:6px;"
    " qproperty-multichoice_popup_border_color: #888888; "
    " qproperty-multichoice_popup_lift_width:4px; qproperty-multichoice_popup_lift_color:#bababa;"
    " qproperty-multichoice_popup_lift_background_color: #333333; }");

class CMissionDefs : public CQuarna_Defs {
public:
    int GetLongPressDelay() const override { return 800; }
};

TEST(CQuarna_Defs, TriggerGetters)
{
    const CQuarna_Defs defs;
    const QString qsSheet = defs.GetTriggerButtonStyleSheet();
    EXPECT_EQ(qsSheet, QStringLiteral("     border: 0px solid #303030;     border-radius: 0px;     color: #FFFFFF;"
                                      "     font: 30px \"Arial\";"));
    EXPECT_EQ(qsSheet.size(), 99);
    EXPECT_EQ(defs.GetLongPressDelay(), 333);
    EXPECT_EQ(CQuarnaMusic_Defs().GetLongPressDelay(), 800);
}

TEST(CQuarna_Defs, TheTriggersReadWhateverGlobalDefinitionsHold)
{
    // Installed at start-up by whoever creates the definitions and the
    // triggers; nothing installs it before.
    ASSERT_EQ(GetTriggerStyle(), nullptr);
    CDefsTriggerStyle style;
    SetTriggerStyle(&style);

    Quarna_Defs::CreateDefs(std::make_unique<CQuarna_Defs>());
    EXPECT_EQ(GetTriggerStyle()->GetLongPressDelay(), 333);

    Quarna_Defs::CreateDefs(std::make_unique<CMissionDefs>());
    EXPECT_EQ(GetTriggerStyle()->GetLongPressDelay(), 800);
    EXPECT_EQ(GetTriggerStyle()->GetTriggerButtonStyleSheet(), g_pDefs->GetTriggerButtonStyleSheet());
    SetTriggerStyle(nullptr);
    // The last object is deleted at exit.
}

class CCountedDefs : public CQuarnaMusic_Defs {
public:
    CCountedDefs() { ++s_nAlive; }
    ~CCountedDefs() override { --s_nAlive; }
    inline static int s_nAlive = 0;
};

TEST(CQuarna_Defs, ReplacingTheDefinitionsKeepsOneObjectAndThePictures)
{
    ASSERT_FALSE(QPixmap(QStringLiteral(":/Button_On")).isNull());
    EXPECT_TRUE(Quarna_Defs::CreateDefs(std::make_unique<CCountedDefs>()));
    EXPECT_TRUE(Quarna_Defs::CreateDefs(std::make_unique<CCountedDefs>()));
    EXPECT_EQ(CCountedDefs::s_nAlive, 1);
    EXPECT_FALSE(QPixmap(QStringLiteral(":/Button_On")).isNull());

    // Even the last object going leaves the pictures registered at start.
    Quarna_Defs::CreateDefs(nullptr);
    EXPECT_EQ(CCountedDefs::s_nAlive, 0);
    EXPECT_FALSE(QPixmap(QStringLiteral(":/Button_On")).isNull());
}

TEST(CQuarna_Defs, PopUpBlockTakesDefaultsForEmptyArguments)
{
    const CQuarna_Defs defs;
    EXPECT_EQ(defs.GetChoicesSelectorPopupStyleSheet(QString(), QString()), s_qsPopUpDefault);
    const QString qsOwn = defs.GetChoicesSelectorPopupStyleSheet(QStringLiteral("#123456"), QString());
    EXPECT_TRUE(qsOwn.contains(QStringLiteral("qproperty-multichoice_popup_background_color: #123456;")));
    EXPECT_TRUE(qsOwn.contains(QStringLiteral("qproperty-multichoice_popup_border_color: #888888;")));
    // A colour with a percent sign is inserted as it is.
    EXPECT_TRUE(defs.GetChoicesSelectorPopupStyleSheet(QStringLiteral("%2"), QStringLiteral("#1"))
                    .contains(QStringLiteral("background_color: %2;")));
}

TEST(CQuarna_Defs, ValueButtonsEndWithTheirWidthToken)
{
    const CQuarna_Defs defs;
    const QString qsBase = QStringLiteral("QPushButton {     background-color: #FFFFFF;     color: #c0c0c0;"
                                          "     font: 30px \"Arial\";     text-align: right;     border: none;"
                                          "     outline: none;}");
    EXPECT_EQ(defs.GetValueButtonStyleSheet(0), qsBase + QStringLiteral(" qproperty-row_param_width:250px;"));
    EXPECT_EQ(defs.GetValueButtonStyleSheet(1), qsBase + QStringLiteral(" qproperty-row_param_width:350px;"));
    EXPECT_EQ(defs.GetValueButtonStyleSheet(-7), defs.GetValueButtonStyleSheet(1));
    EXPECT_TRUE(defs.GetWideValueButtonStyleSheet().endsWith(QStringLiteral(" qproperty-row_param_width:350px;")));
    EXPECT_TRUE(defs.GetPresetValueStyleSheet().endsWith(QStringLiteral(" qproperty-row_param_width:430px;")));
    EXPECT_TRUE(defs.GetPresetNameStyleSheet().contains(QStringLiteral("text-align: left;")));
    EXPECT_EQ(defs.GetNarrowValueStyleSheet(), QStringLiteral(" qproperty-row_param_width:240px;"));
    EXPECT_TRUE(defs.GetMultiChoiceStyleSheet(180).endsWith(
        s_qsPopUpDefault + QStringLiteral(" qproperty-multichoice_popup_width:300px; qproperty-row_param_width:180px; ")));
}

TEST(CQuarna_Defs, TogglesAndTheColouredFamily)
{
    const CQuarna_Defs defs;
    const QString qsDark = defs.GetToggleButtonStyleSheet(false);
    EXPECT_EQ(qsDark, QStringLiteral("QPushButton {     background-color: #333333;     color: #dddddd;"
                                     "     border: 1px solid #0A0A0A;          outline: none;     font: 30px \"Arial\";}"
                                     "QPushButton:checked {     background-color: #aaaaaa;     color: #000000;}"
                                     "QPushButton:disabled {     color: #222222;     background-color: #404040;}"
                                     "QPushButton:checked:disabled {     background-color: #505050;     color: #222222;}") +
                          s_qsPopUpDefault);
    const QString qsLight = defs.GetToggleButtonStyleSheet(true);
    EXPECT_TRUE(qsLight.contains(QStringLiteral("border: 1px solid#888888;     border-radius: 6px;")));
    EXPECT_TRUE(qsLight.endsWith(s_qsPopUpDefault));

    struct Case {
        const char* pszName;
        std::function<QString(bool)> get;
        const char* pszColoured;
        const char* pszOffChecked;
    };
    const std::vector<Case> cases = {
        {"red", [&](bool b) { return defs.GetRedToggleStyleSheet(b); }, "#300000", "#AD4006"},
        {"yellow", [&](bool b) { return defs.GetYellowToggleStyleSheet(b); }, "#b5a100", "#aaaaaa"},
        {"blue", [&](bool b) { return defs.GetBlueToggleStyleSheet(b); }, "#000030", "#aaaaaa"},
        {"green", [&](bool b) { return defs.GetGreenToggleStyleSheet(b); }, "#003000", "#aaaaaa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const QString qsOn = c.get(true);
        EXPECT_TRUE(qsOn.contains(QStringLiteral("background-color: %1;").arg(QLatin1String(c.pszColoured))));
        EXPECT_TRUE(qsOn.contains(QStringLiteral("border-radius: 6px;")));
        const QString qsOff = c.get(false);
        EXPECT_FALSE(qsOff.contains(QStringLiteral("border-radius")));
        EXPECT_TRUE(qsOff.contains(
            QStringLiteral("QPushButton:checked {     background-color: %1;").arg(QLatin1String(c.pszOffChecked))));
        for (const QString& qs : {qsOn, qsOff}) {
            EXPECT_FALSE(qs.contains(QStringLiteral("24px")));
            EXPECT_TRUE(qs.contains(QStringLiteral("30px")));
        }
    }
    // The rounded flag only decides the corners.
    EXPECT_EQ(defs.GetGreyToggleStyleSheet(false),
              defs.GetGreyToggleStyleSheet(true).remove(QStringLiteral("border-radius: 6px;")));
    EXPECT_TRUE(defs.GetGreyToggleStyleSheet2(true).contains(QStringLiteral("border-radius: 6px;")));
    EXPECT_FALSE(defs.GetGreyToggleStyleSheet2(false).contains(QStringLiteral("border-radius")));
}

TEST(CQuarna_Defs, HomeAndMissionTiles)
{
    const CQuarna_Defs defs;
    EXPECT_EQ(defs.GetHomeButtonStyleSheet(QString()),
              QStringLiteral("QPushButton {     border: no;     border-radius: 0px;     background-color: #262626;"
                             "          background-repeat: no;     background-position: center;}"
                             "QPushButton:pressed {     background-color: #999999;}"));
    EXPECT_TRUE(defs.GetHomeButtonStyleSheet(QStringLiteral("Home_Settings"))
                    .contains(QStringLiteral("background-image: url(:/Home_Settings);")));

    const QString qsCurrentFlat = defs.GetMissionButtonStyleSheet(true, QStringLiteral("Mission_Music"), true);
    EXPECT_TRUE(qsCurrentFlat.contains(QStringLiteral("border: 6px solid #AD4006;")));
    EXPECT_TRUE(qsCurrentFlat.endsWith(QStringLiteral("QPushButton:pressed {     background-color: #262626;}")));
    EXPECT_FALSE(qsCurrentFlat.contains(QStringLiteral("#999999")));
    const QString qsPlain = defs.GetMissionButtonStyleSheet(false, QString(), false);
    EXPECT_EQ(qsPlain, defs.GetHomeButtonStyleSheet(QString()));
}

TEST(CQuarna_Defs, ImageButtonsAndFlags)
{
    const CQuarna_Defs defs;
    EXPECT_TRUE(defs.GetPlusMinusButtonStyleSheet(0).contains(QStringLiteral("url(:/Minus)")));
    EXPECT_TRUE(defs.GetPlusMinusButtonStyleSheet(2).contains(QStringLiteral("url(:/Plus)")));
    EXPECT_FALSE(defs.GetPlusMinusButtonStyleSheet(2).contains(QStringLiteral("Minus")));

    EXPECT_TRUE(defs.IsHomeMissionsVisible());
    EXPECT_TRUE(defs.IsHomePreAmpVisible());
    EXPECT_TRUE(defs.IsHomeSettingsVisible());
    EXPECT_TRUE(defs.IsHomeLogsVisible());
    EXPECT_FALSE(defs.IsHomePeeringVisible());
    const CQuarnaMusic_Defs music;
    EXPECT_FALSE(music.IsHomePreAmpVisible());
    EXPECT_TRUE(music.IsHomePeeringVisible());
}

TEST(CQuarna_Defs, ColoursFontsAndOutParameters)
{
    const CQuarna_Defs defs;
    QColor background, track, fill;
    int nHeight = 0;
    defs.GetStripsBackgroundColors(background, track, fill, nHeight);
    EXPECT_EQ(background.name(), QStringLiteral("#3a3a3a"));
    EXPECT_EQ(track.name(), QStringLiteral("#333333"));
    EXPECT_EQ(fill.name(), QStringLiteral("#bababa"));
    EXPECT_EQ(nHeight, 6);
    nHeight = 0;
    defs.GetPeeringColors(background, track, fill, nHeight);
    EXPECT_EQ(background.name(), QStringLiteral("#404040"));
    EXPECT_EQ(track.name(), QStringLiteral("#3a3a3a"));
    EXPECT_EQ(fill.name(), QStringLiteral("#ffffff"));
    EXPECT_EQ(nHeight, 6);

    EXPECT_EQ(defs.GetSplashTextColor().name(), QStringLiteral("#ff8000"));
    EXPECT_EQ(defs.GetHighlightColor(true).name(), QStringLiteral("#ffc05c"));
    EXPECT_EQ(defs.GetHighlightColor(false).name(), QStringLiteral("#ff8000"));
    EXPECT_EQ(defs.GetGridColor().name(), QStringLiteral("#555555"));
    for (const auto& [font, nPx] : {std::pair{defs.GetSplashFont(), 36}, std::pair{defs.GetLargeFont(), 40},
                                    std::pair{defs.GetMediumFont(), 20}, std::pair{defs.GetTinyFont(), 8}}) {
        EXPECT_EQ(font.family(), QStringLiteral("Arial"));
        EXPECT_EQ(font.pixelSize(), nPx);
        EXPECT_FALSE(font.italic());
    }
    EXPECT_TRUE(defs.GetVolumeLabelStyleSheet(0).isEmpty());
    EXPECT_TRUE(defs.GetVolumeDecimalStyleSheet().isEmpty());
}

TEST(CQuarna_Defs, KeyboardRulesCarryTheirColourSets)
{
    const CQuarna_Defs defs;
    const QString qsDark = defs.GetDarkKeyboardStyleSheet();
    EXPECT_TRUE(qsDark.startsWith(QStringLiteral("UI_Components--CVirtualKeyboardWidget QPushButton {     font: 38px")));
    EXPECT_TRUE(qsDark.contains(QStringLiteral("border: 1px solid #000000;     color: #ECECEC;     background-color: #707070;")));
    EXPECT_TRUE(qsDark.contains(QStringLiteral("UI_Components--CVirtualKeyboardWidget QPushButton#CANCEL"
                                               " {     font: 18px \"Arial\";     background-color: #595959;}")));
    EXPECT_FALSE(qsDark.contains(QLatin1Char('%')));
    const QString qsLight = defs.GetLightKeyboardStyleSheet();
    EXPECT_TRUE(qsLight.contains(QStringLiteral("UI_Components--CVirtualKeyboardWidget QLineEdit#TEXT")));
    EXPECT_TRUE(qsLight.contains(QStringLiteral("selection-background-color: #f6f7fa;")));
    EXPECT_TRUE(qsLight.contains(QStringLiteral("background-color: #DDDDE1;")));
}

// Every style sheet a getter hands out must be accepted by Qt, or the widget
// that receives it loses its whole look.
TEST(CQuarna_Defs, EveryWidgetSheetParses)
{
    const CQuarnaMusic_Defs d;
    const std::vector<std::pair<const char*, QString>> buttonSheets = {
        {"pressed", d.GetPressedButtonStyleSheet()},
        {"wide value", d.GetWideValueButtonStyleSheet()},
        {"flat", d.CQuarna_Defs::GetFlatButtonStyleSheet(1)},
        {"toggle light", d.GetToggleButtonStyleSheet(true)},
        {"toggle dark", d.CQuarna_Defs::GetToggleButtonStyleSheet(false)},
        {"red", d.CQuarna_Defs::GetRedToggleStyleSheet(true)},
        {"grey", d.CQuarna_Defs::GetGreyToggleStyleSheet(true)},
        {"grey 2", d.GetGreyToggleStyleSheet2(false)},
        {"on/off", d.GetOnOffButtonStyleSheet()},
        {"link", d.GetLinkButtonStyleSheet()},
        {"lock", d.GetLockButtonStyleSheet()},
        {"cut", d.GetCutButtonStyleSheet()},
        {"value", d.GetValueButtonStyleSheet(0)},
        {"white", d.GetWhiteButtonStyleSheet()},
        {"light green", d.GetLightGreenButtonStyleSheet()},
        {"centred", d.GetCenteredButtonStyleSheet()},
        {"multi-choice", d.GetMultiChoiceStyleSheet(180)},
        {"trigger", d.GetTriggerButtonStyleSheet()},
        {"trigger border", d.GetTriggerButtonBorderStyleSheet()},
        {"plus", d.GetPlusMinusButtonStyleSheet(1)},
        {"grey button", d.GetGreyButtonStyleSheet()},
        {"dark button", d.GetDarkButtonStyleSheet()},
        {"large grey", d.GetLargeGreyButtonStyleSheet()},
        {"preset value", d.GetPresetValueStyleSheet()},
        {"load", d.GetLoadButtonStyleSheet()},
        {"create action", d.GetCreateActionButtonStyleSheet()},
        {"narrow value", d.GetNarrowValueStyleSheet()},
        {"home", d.GetHomeButtonStyleSheet(QStringLiteral("Home_Logs"))},
        {"mission", d.GetMissionButtonStyleSheet(true, QString(), true)},
        {"small", d.GetSmallButtonStyleSheet()},
        {"highlight 16", d.GetHighlightButtonStyleSheet16()},
        {"peering", d.GetPeeringButtonStyleSheet()},
        {"peering error", d.GetPeeringErrorButtonStyleSheet()},
        {"music flat", d.GetFlatButtonStyleSheet(0)},
        {"music toggle", d.GetToggleButtonStyleSheet(false)},
        {"music red", d.GetRedToggleStyleSheet(false)},
        {"music grey", d.GetGreyToggleStyleSheet(false)},
        {"meter label", d.GetMeterLabelStyleSheet(24, 5, true, 3)},
        {"checked colours", d.GetCheckedColorsStyleSheet(20, QStringLiteral("#123456"), QString(),
                                                         QStringLiteral("#FFFFFF"), QStringLiteral("#000000"))},
        {"ref", d.GetRefButtonStyleSheet(20)},
        {"white checked border", d.GetWhiteCheckedBorderStyleSheet(20, QString())},
        {"eq on", d.GetEqOnButtonStyleSheet(20)},
        {"rev on", d.GetRevOnButtonStyleSheet(20)},
        {"menu", d.GetMenuButtonStyleSheet(20)},
        {"strip set", d.GetStripSetButtonStyleSheet(QStringLiteral("#f4383a"), 20)},
        {"strip mute large", d.GetStripMuteLargeStyleSheet(20, QString())},
        {"strip gradient", d.GetStripButtonStyleSheet(20, QStringLiteral("#0079ff"))},
        {"strip flat", d.GetStripFlatButtonStyleSheet(20, QString())},
        {"strips setup disable", d.GetStripsSetupDisableStyleSheet(20)},
        {"strips setup move", d.GetStripsSetupMoveStyleSheet(20)},
        {"palette button", d.GetPaletteButtonStyleSheet(4)},
    };
    const std::vector<std::pair<const char*, QString>> labelSheets = {
        {"builtin mic", d.GetBuiltinMicLabelStyleSheet(true)},
        {"peering module", d.GetPeeringModuleStyleSheet(1)},
        {"peering tab", d.GetPeeringTabLabelStyleSheet()},
        {"loading", d.GetLoadingPopUpStyleSheet()},
        {"volume", d.GetVolumeLabelStyleSheet(0)},
        {"volume decade", d.GetVolumeDecadeStyleSheet(1)},
        {"volume unit", d.GetVolumeUnitStyleSheet(2)},
        {"volume decimal", d.GetVolumeDecimalStyleSheet()},
    };
    QtWarningCatcher catcher;
    for (const auto& [pszName, qsSheet] : buttonSheets) {
        QPushButton button;
        button.setStyleSheet(qsSheet);
        button.ensurePolished();
        EXPECT_TRUE(catcher.Matching(QStringLiteral("Could not parse")).isEmpty()) << pszName;
    }
    for (const auto& [pszName, qsSheet] : labelSheets) {
        QLabel label;
        label.setStyleSheet(qsSheet);
        label.ensurePolished();
        EXPECT_TRUE(catcher.Matching(QStringLiteral("Could not parse")).isEmpty()) << pszName;
    }
}

} // namespace

namespace {

// The screens write units with superscript letters and an infinite floor
// ("−∞"); the program's font, as the system resolves it, must hold them or
// they show as empty boxes.
TEST(CQuarna_Defs, TheProgramsFontHoldsTheUnitSigns)
{
    const QRawFont font = QRawFont::fromFont(Quarna_Defs::ArialPixelFont(18));
    ASSERT_TRUE(font.isValid());
    for (const char16_t code : {u'\u1D34', u'\u1DBB', u'\u1D4F', u'\u1D48', u'\u1D2E', u'\u1D50', u'\u02E2',
                                u'\u2212', u'\u221E'}) {
        SCOPED_TRACE(static_cast<int>(code));
        EXPECT_TRUE(font.supportsCharacter(QChar(code))) << font.familyName().toStdString();
    }
}

} // namespace
