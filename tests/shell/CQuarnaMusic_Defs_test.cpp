#include "shell/CQuarnaMusic_Defs.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Quarna_Defs::CQuarna_Defs;
using Quarna_Defs::CQuarnaMusic_Defs;

const QString s_qsGreyChecked = QStringLiteral("QPushButton:checked {     background-color: #808080;}");

TEST(CQuarnaMusic_Defs, PaletteCheckedRuleCountsOnlyIndexesZeroToEleven)
{
    const CQuarnaMusic_Defs defs;
    EXPECT_EQ(defs.GetPaletteCheckedStyleSheet(3), QStringLiteral("QPushButton:checked {     background-color:#00e243;}"));
    EXPECT_EQ(defs.GetPaletteCheckedStyleSheet(0), QStringLiteral("QPushButton:checked {     background-color:#f4383a;}"));
    EXPECT_EQ(defs.GetPaletteCheckedStyleSheet(11), QStringLiteral("QPushButton:checked {     background-color:#0f1f3f;}"));
    for (int nOutside : {12, -1, -12, INT_MIN})
        EXPECT_EQ(defs.GetPaletteCheckedStyleSheet(nOutside), s_qsGreyChecked) << nOutside;
    // Six digits even when red is zero.
    EXPECT_EQ(CQuarnaMusic_Defs::PaletteColorName(5), QStringLiteral("#0079ff"));
}

TEST(CQuarnaMusic_Defs, VolumeLabelsInThePaletteColourOrGrey)
{
    const CQuarnaMusic_Defs music;
    const CQuarna_Defs& defs = music; // reached through the base, as the volume widget does
    EXPECT_EQ(defs.GetVolumeLabelStyleSheet(0),
              QStringLiteral("QLabel {     qproperty-alignment: AlignCenter;     font: bold 70px \"Arial\";"
                             "     color: #f4383a;}"));
    for (int nOutside : {-1, 12}) {
        SCOPED_TRACE(nOutside);
        EXPECT_TRUE(defs.GetVolumeLabelStyleSheet(nOutside).contains(QStringLiteral("color: #c0c0c0;")));
        EXPECT_TRUE(defs.GetVolumeDecadeStyleSheet(nOutside).contains(QStringLiteral("color: #c0c0c0;")));
        EXPECT_TRUE(defs.GetVolumeUnitStyleSheet(nOutside).contains(QStringLiteral("color: #c0c0c0;")));
    }
    EXPECT_TRUE(defs.GetVolumeDecadeStyleSheet(2).contains(QStringLiteral("'AlignVCenter | AlignRight | AlignAbsolute'")));
    EXPECT_TRUE(defs.GetVolumeUnitStyleSheet(2).contains(QStringLiteral("color: #e6e22e;")));
    EXPECT_TRUE(defs.GetVolumeDecimalStyleSheet().contains(QStringLiteral("color: #999999;")));
    // The palette button: the small button's white text coloured, grey outside.
    EXPECT_EQ(music.GetPaletteButtonStyleSheet(4),
              QString(music.GetSmallButtonStyleSheet()).replace(QStringLiteral("#FFFFFF"), QStringLiteral("#5ec9c1")));
    EXPECT_TRUE(music.GetPaletteButtonStyleSheet(-1).contains(QStringLiteral("color: #c0c0c0;")));
}

TEST(CQuarnaMusic_Defs, MeterLabelCases)
{
    const CQuarnaMusic_Defs defs;
    const QString qsCell = QStringLiteral(
        "QPushButton {     border: 1px solid #303030;     border-radius: 0px;     outline: none;"
        "     background-color: #505050;     color: #FFFFFF;     font: 30px \"Arial\";}"
        "QPushButton[_AoIP=true] { background-color:#FFC05C; }"
        "QPushButton[_highlight=true] { color:#FF8000; }"
        "QPushButton[_text_right_align=true] { Text-align:Right; }"
        "QPushButton[_text_left_align=true] { Text-align:Left; }"
        "QPushButton[_no_right_border=true] { border-right: 0px solid #303030; }"
        "QPushButton[_no_left_border=true] { border-left: 0px solid #303030; }"
        "QPushButton:disabled {     color: #4b4b4b;     background-color: #3b3b3b;}");
    const QString qsPopUp = defs.GetChoicesSelectorPopupStyleSheet(QString(), QString());
    EXPECT_EQ(defs.GetMeterLabelStyleSheet(30, -1, false, -1), qsCell + s_qsGreyChecked + qsPopUp);

    const QString qsOther = defs.GetMeterLabelStyleSheet(24, 5, true, 12);
    EXPECT_TRUE(qsOther.contains(QStringLiteral("font: 24px \"Arial\";")));
    EXPECT_FALSE(qsOther.contains(QStringLiteral("30px")));
    EXPECT_TRUE(qsOther.contains(QStringLiteral("color: #FFFFFF;")));
    EXPECT_TRUE(qsOther.endsWith(QStringLiteral("QPushButton:pressed {     background-color: #626262;}"
                                                "QPushButton:checked {     background-color:#0079ff;}") +
                                 qsPopUp));

    // A palette text colour replaces the white text only.
    const QString qsColoured = defs.GetMeterLabelStyleSheet(30, 0, false, 3);
    EXPECT_TRUE(qsColoured.contains(QStringLiteral("color: #00e243;")));
    EXPECT_FALSE(qsColoured.contains(QStringLiteral("#FFFFFF")));
}

TEST(CQuarnaMusic_Defs, TogglesOverridden)
{
    const CQuarnaMusic_Defs music;
    const CQuarna_Defs base;
    EXPECT_EQ(music.GetToggleButtonStyleSheet(true), base.GetToggleButtonStyleSheet(true));
    const QString qsDark = music.GetToggleButtonStyleSheet(false);
    EXPECT_TRUE(qsDark.endsWith(QStringLiteral("QPushButton {margin-left: 3px; margin-right: 3px;}")));
    EXPECT_TRUE(qsDark.contains(QStringLiteral("border: 2px solid #A9A9A9;")));
    // The flags of the overridden toggles are ignored.
    EXPECT_EQ(music.GetRedToggleStyleSheet(true), music.GetRedToggleStyleSheet(false));
    EXPECT_TRUE(music.GetRedToggleStyleSheet(true).endsWith(QStringLiteral("QPushButton {margin-right: 3px;}")));
    EXPECT_FALSE(music.GetRedToggleStyleSheet(true).contains(QStringLiteral(":checked:disabled")));
    EXPECT_TRUE(music.GetGreyToggleStyleSheet(false).endsWith(QStringLiteral("QPushButton {margin-right: 3px;}")));
    EXPECT_FALSE(music.GetYellowToggleStyleSheet(false).contains(QStringLiteral("margin-left: 3px")));
    EXPECT_EQ(music.GetBlueToggleStyleSheet(false), qsDark);
    EXPECT_EQ(music.GetGreenToggleStyleSheet(true), qsDark);
}

TEST(CQuarnaMusic_Defs, StripBackgroundsAndDefaults)
{
    const CQuarnaMusic_Defs defs;
    // SET inserts its argument unchanged, PRESET falls back to black.
    const QString qsSet = defs.GetStripSetButtonStyleSheet(QString(), 20);
    EXPECT_TRUE(qsSet.contains(QStringLiteral("background-color: ;")));
    EXPECT_TRUE(qsSet.endsWith(QStringLiteral("QPushButton:checked {     background-color: #50eb64;     color:;}")));
    const QString qsPreset = defs.GetStripPresetStyleSheet(QString(), 20);
    EXPECT_TRUE(qsPreset.contains(QStringLiteral("background-color: #000000;")));
    EXPECT_TRUE(qsPreset.endsWith(QStringLiteral("QPushButton:checked {     background-color: #FFE400;     color:#000000;}")));

    const QString qsMute = defs.GetStripMuteLargeStyleSheet(18, QString());
    EXPECT_TRUE(qsMute.contains(QStringLiteral("border: 2px solid #FFFFFF;")));
    EXPECT_TRUE(qsMute.contains(QStringLiteral("margin-top: 30px;     margin-bottom: 10px;")));
    EXPECT_TRUE(qsMute.contains(QStringLiteral("font: 18px \"Arial\";")));
    EXPECT_TRUE(defs.GetStripButtonStyleSheet(20, QString()).contains(
        QStringLiteral("qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #000000, stop: 0.06 #000000,")));
    EXPECT_EQ(defs.GetStripBorderColor(), QStringLiteral("#000000"));

    // The bordered buttons carry the solo and cue selector rules and the
    // pop-up block; the reverb button carries neither.
    const QString qsDim = defs.GetDimButtonStyleSheet(20);
    EXPECT_TRUE(qsDim.contains(QStringLiteral("QPushButton[_solo=true]")));
    EXPECT_TRUE(qsDim.contains(QStringLiteral("CChoicesSelectorPopup{")));
    EXPECT_FALSE(defs.GetRevOnButtonStyleSheet(20).contains(QStringLiteral("_solo")));
    EXPECT_FALSE(defs.GetRevOnButtonStyleSheet(20).contains(QStringLiteral("CChoicesSelectorPopup")));
    EXPECT_TRUE(defs.GetMenuButtonStyleSheet(20).endsWith(
        QStringLiteral("QPushButton:checked {     background-color: #282828;     color:#FFFFFF;"
                       "     border: 2px solid #FFFFFF;}")));
}

TEST(CQuarnaMusic_Defs, WhiteCheckedBorderNeverPaintsBlackOnBlack)
{
    const CQuarnaMusic_Defs defs;
    for (const QString& qsBackground : {QString(), QStringLiteral("#000000")}) {
        const QString qs = defs.GetWhiteCheckedBorderStyleSheet(20, qsBackground);
        EXPECT_TRUE(qs.contains(QStringLiteral("background-color: #000000;     color: #A9A9A9;"))) << qsBackground.toStdString();
    }
    EXPECT_TRUE(defs.GetWhiteCheckedBorderStyleSheet(20, QStringLiteral("#f4383a"))
                    .contains(QStringLiteral("background-color: #f4383a;     color: #000000;")));
}

} // namespace
