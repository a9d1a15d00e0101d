#include "shell/CQuarnaMusic_Defs.h"

#include <iterator>

namespace {

// The screen colours of the music palette (its LED colours are the key
// faces' business).
constexpr unsigned s_aPalette[12] = {0xf4383a, 0xd9892f, 0xe6e22e, 0x00e243, 0x5ec9c1, 0x0079ff,
                                     0x41005a, 0xf300b6, 0x7f7f7f, 0xbfbfbf, 0x1e1e1e, 0x0f1f3f};

QString ColorName(unsigned nRgb)
{
    return QStringLiteral("#%1").arg(nRgb, 6, 16, QLatin1Char('0'));
}

QString Font(int nPx)
{
    return QStringLiteral("     font: %1px \"Arial\";").arg(nPx);
}

QString CheckedRule(const QString& qsBackground, const QString& qsText)
{
    return QStringLiteral("QPushButton:checked {     background-color: %1;     color:%2;}").arg(qsBackground, qsText);
}

QString CheckedBorderRule(const QString& qsBackground, const QString& qsText)
{
    return QStringLiteral("QPushButton:checked {     background-color: %1;     color:%2;     border: 2px solid %2;}")
        .arg(qsBackground, qsText);
}

const QString s_qsDisabledBorder =
    QStringLiteral("QPushButton:disabled {     color: #3B3B3B;     border-color: #3B3B3B;}");
const QString s_qsDisabledGrey =
    QStringLiteral("QPushButton:disabled {     color: #4b4b4b;     background-color: #3b3b3b;}");

QString Margins(int nTop, int nRight, int nBottom, int nLeft)
{
    QString qsMargins;
    if (nTop >= 0)
        qsMargins += QStringLiteral("     margin-top: %1px;").arg(nTop);
    if (nBottom >= 0)
        qsMargins += QStringLiteral("     margin-bottom: %1px;").arg(nBottom);
    if (nLeft >= 0)
        qsMargins += QStringLiteral("     margin-left: %1px;").arg(nLeft);
    if (nRight >= 0)
        qsMargins += QStringLiteral("     margin-right: %1px;").arg(nRight);
    return qsMargins;
}

// The bordered music button, the template of most music getters.
QString MusicButton(const QString& qsMargins, const QString& qsBorder, const QString& qsBackground,
                    const QString& qsText, int nPx, const QString& qsDisabled)
{
    return QStringLiteral("QPushButton {     border: 2px solid %1;     border-radius: 5px;").arg(qsBorder) +
           qsMargins +
           QStringLiteral("     outline: none;     background-color: %1;     color: %2;").arg(qsBackground, qsText) +
           Font(nPx) + QStringLiteral("}") + qsDisabled;
}

QString Bordered(int nTop, const QString& qsBackground, const QString& qsText, int nPx, const QString& qsDisabled)
{
    return MusicButton(Margins(nTop, 5, -1, 5), QStringLiteral("#A9A9A9"), qsBackground, qsText, nPx, qsDisabled);
}

QString Strip(int nTop, int nBottom, const QString& qsBorder, const QString& qsBackground, int nPx)
{
    return MusicButton(Margins(nTop, 4, nBottom, 5), qsBorder, qsBackground, QStringLiteral("#A9A9A9"), nPx,
                       s_qsDisabledBorder);
}

QString OrBlack(const QString& qsColor)
{
    return qsColor.isEmpty() ? QStringLiteral("#000000") : qsColor;
}

// The frame of the music toggles, with an optional background.
QString ToggleFrame(const QString& qsBackground = QString())
{
    return QStringLiteral("QPushButton {     border: 2px solid #A9A9A9;     margin-top: 3px;     margin-bottom: 3px;"
                          "     border-radius: 5px;") +
           (qsBackground.isEmpty() ? QString() : QStringLiteral("     background-color: %1;").arg(qsBackground)) +
           QStringLiteral("     color: #A9A9A9;") + Font(30) + QStringLiteral("     outline: none;}");
}

const QString s_qsToggleDisabled =
    QStringLiteral("QPushButton:disabled {     color: #4b4b4b;     border-color: #4b4b4b;}");

QString MusicToggle()
{
    return ToggleFrame() + CheckedRule(QStringLiteral("#FFFFFF"), QStringLiteral("#000000")) + s_qsToggleDisabled +
           QStringLiteral("QPushButton:checked:disabled {     background-color: #505050;     color: #222222;}");
}

const QString s_qsMarginsLeftRight = QStringLiteral("QPushButton {margin-left: 3px; margin-right: 3px;}");
const QString s_qsMarginRight = QStringLiteral("QPushButton {margin-right: 3px;}");

// Every "#FFFFFF" in the palette colour, or grey outside the palette.
QString PaletteColoured(QString qsSheet, int nIndex)
{
    const QString qsColor = Quarna_Defs::CQuarnaMusic_Defs::PaletteColorName(nIndex);
    return qsSheet.replace(QStringLiteral("#FFFFFF"), qsColor.isEmpty() ? QStringLiteral("#c0c0c0") : qsColor);
}

QString StripsSetup(const QString& qsBorder, int nSides, const QString& qsText, int nPx)
{
    return MusicButton(Margins(2, nSides, 8, nSides), qsBorder, QStringLiteral("#000000"), qsText, nPx,
                       s_qsDisabledBorder);
}

const QString s_qsStripChecked =
    QStringLiteral("QPushButton:checked {     border: 2px solid #FFFFFF;     background-color: #3B3B3B;"
                   "     color: #FFFFFF;}");

} // namespace

namespace Quarna_Defs {

QString CQuarnaMusic_Defs::PaletteColorName(int nIndex)
{
    const auto nUnsigned = static_cast<unsigned>(nIndex);
    if (nUnsigned >= std::size(s_aPalette))
        return QString();
    return ColorName(s_aPalette[nUnsigned]);
}

bool CQuarnaMusic_Defs::IsHomePreAmpVisible() const
{
    return false;
}

bool CQuarnaMusic_Defs::IsHomePeeringVisible() const
{
    return true;
}

QString CQuarnaMusic_Defs::GetFlatButtonStyleSheet(int) const
{
    return QStringLiteral("QPushButton {     border: none;     border-radius: 4px;     background-color: #202020;"
                          "     color: #A9A9A9;     margin-top: 2px;     margin-right: 3px;") +
           Font(24) + QStringLiteral("     outline: none;}");
}

QString CQuarnaMusic_Defs::GetToggleButtonStyleSheet(bool bLight) const
{
    if (bLight)
        return CQuarna_Defs::GetToggleButtonStyleSheet(true);
    return MusicToggle() + s_qsMarginsLeftRight;
}

QString CQuarnaMusic_Defs::GetRedToggleStyleSheet(bool) const
{
    return ToggleFrame(QStringLiteral("#300000")) + CheckedRule(QStringLiteral("#FF0000"), QStringLiteral("#FFFFFF")) +
           s_qsToggleDisabled + s_qsMarginRight;
}

QString CQuarnaMusic_Defs::GetGreyToggleStyleSheet(bool) const
{
    return ToggleFrame() +
           QStringLiteral("QPushButton[ItemValue=\"0\"], QPushButton[ItemValue=\"2\"]"
                          " {     background-color: #FFFFFF;     color: #000000;}"
                          "QPushButton[ItemValue=\"0\"]:disabled, QPushButton[ItemValue=\"2\"]:disabled"
                          " {     background-color: #505050;     color: #222222;     border-color: #222222;}"
                          "QPushButton[ItemValue=\"1\"] {     color: #A9A9A9;}"
                          "QPushButton[ItemValue=\"1\"]:disabled {     color: #4b4b4b;     border-color: #4b4b4b;}") +
           CheckedRule(QStringLiteral("#FFFFFF"), QStringLiteral("#000000")) + s_qsMarginRight;
}

QString CQuarnaMusic_Defs::GetYellowToggleStyleSheet(bool) const
{
    return MusicToggle();
}

QString CQuarnaMusic_Defs::GetBlueToggleStyleSheet(bool) const
{
    return MusicToggle() + s_qsMarginsLeftRight;
}

QString CQuarnaMusic_Defs::GetGreenToggleStyleSheet(bool) const
{
    return MusicToggle() + s_qsMarginsLeftRight;
}

QString CQuarnaMusic_Defs::GetVolumeLabelStyleSheet(int nPaletteIndex) const
{
    return PaletteColoured(QStringLiteral("QLabel {     qproperty-alignment: AlignCenter;     font: bold 70px \"Arial\";"
                                          "     color: #FFFFFF;}"),
                           nPaletteIndex);
}

QString CQuarnaMusic_Defs::GetVolumeDecadeStyleSheet(int nPaletteIndex) const
{
    return PaletteColoured(QStringLiteral("QLabel {     qproperty-alignment: 'AlignVCenter | AlignRight | AlignAbsolute';"
                                          "     font: bold 65px \"Arial\";     color: #FFFFFF;}"),
                           nPaletteIndex);
}

QString CQuarnaMusic_Defs::GetVolumeUnitStyleSheet(int nPaletteIndex) const
{
    return PaletteColoured(QStringLiteral("QLabel {     qproperty-alignment: 'AlignVCenter | AlignLeft';"
                                          "     font: 28px \"Arial\";     color: #FFFFFF;}"),
                           nPaletteIndex);
}

QString CQuarnaMusic_Defs::GetVolumeDecimalStyleSheet() const
{
    return QStringLiteral("QLabel {     color: #999999;     qproperty-alignment: 'AlignVCenter | AlignLeft';"
                          "     font: 26px \"Arial\";}");
}

int CQuarnaMusic_Defs::GetLongPressDelay() const
{
    return 800;
}

QString CQuarnaMusic_Defs::GetMeterLabelStyleSheet(int nPx, int nOnStateColorIndex, bool bPressedLook,
                                                   int nTextColorIndex) const
{
    QString qsSheet =
        QStringLiteral("QPushButton {     border: 1px solid #303030;     border-radius: 0px;     outline: none;"
                       "     background-color: #%1;     color: #FFFFFF;     font: 30px \"Arial\";}")
            .arg(ColorName(0x505050).mid(1)) +
        QStringLiteral("QPushButton[_AoIP=true] { background-color:#FFC05C; }"
                       "QPushButton[_highlight=true] { color:#FF8000; }"
                       "QPushButton[_text_right_align=true] { Text-align:Right; }"
                       "QPushButton[_text_left_align=true] { Text-align:Left; }"
                       "QPushButton[_no_right_border=true] { border-right: 0px solid #303030; }"
                       "QPushButton[_no_left_border=true] { border-left: 0px solid #303030; }") +
        s_qsDisabledGrey;
    if (nPx != 30)
        qsSheet.replace(QStringLiteral("30px"), QStringLiteral("%1px").arg(nPx));
    const QString qsTextColor = PaletteColorName(nTextColorIndex);
    if (!qsTextColor.isEmpty())
        qsSheet.replace(QStringLiteral("#FFFFFF"), qsTextColor);
    if (bPressedLook)
        qsSheet += GetPressedButtonStyleSheet();
    qsSheet += GetPaletteCheckedStyleSheet(nOnStateColorIndex);
    return qsSheet + GetChoicesSelectorPopupStyleSheet(QString(), QString());
}

QString CQuarnaMusic_Defs::GetBorderedButtonStyleSheet(int nPx, const QString& qsBackground) const
{
    return Bordered(10, qsBackground, QStringLiteral("#A9A9A9"), nPx, s_qsDisabledBorder) +
           QStringLiteral("QPushButton[_solo=true] {     color: #000000;     background-color: #FFE400;}"
                          "QPushButton[_C2M=true] {     color: #000000;     background-color: #50eb64;}") +
           GetChoicesSelectorPopupStyleSheet(QString(), QString());
}

QString CQuarnaMusic_Defs::GetCheckedColorsStyleSheet(int nPx, const QString& qsBackground, const QString&,
                                                      const QString& qsCheckedBackground,
                                                      const QString& qsCheckedText) const
{
    return CheckedRule(qsCheckedBackground, qsCheckedText) + GetBorderedButtonStyleSheet(nPx, qsBackground);
}

QString CQuarnaMusic_Defs::GetRefButtonStyleSheet(int nPx) const
{
    return MusicButton(Margins(2, -1, -1, 5), QStringLiteral("#A9A9A9"), QStringLiteral("#000000"),
                       QStringLiteral("#A9A9A9"), nPx, s_qsDisabledGrey) +
           CheckedRule(QStringLiteral("#808080"), QStringLiteral("#c0c0c0"));
}

QString CQuarnaMusic_Defs::GetWhiteCheckedBorderStyleSheet(int nPx, const QString& qsBackground) const
{
    const QString qsBack = OrBlack(qsBackground);
    // Grey text on black, black text on any other colour: decided on the
    // colour actually painted, so an empty argument does not give black on
    // black.
    const QString qsText = qsBack == QLatin1String("#000000") ? QStringLiteral("#A9A9A9") : QStringLiteral("#000000");
    return Bordered(0, qsBack, qsText, nPx, s_qsDisabledGrey) +
           GetChoicesSelectorPopupStyleSheet(QString(), QString()) +
           CheckedBorderRule(QStringLiteral("#282828"), QStringLiteral("#FFFFFF"));
}

QString CQuarnaMusic_Defs::GetDimButtonStyleSheet(int nPx) const
{
    return GetBorderedButtonStyleSheet(nPx, QStringLiteral("#000000")) +
           CheckedRule(QStringLiteral("#FFFFFF"), QStringLiteral("#000000"));
}

QString CQuarnaMusic_Defs::GetTalkButtonStyleSheet(int nPx) const
{
    return GetBorderedButtonStyleSheet(nPx, QStringLiteral("#000000")) +
           CheckedRule(QStringLiteral("#005DFF"), QStringLiteral("#FFFFFF"));
}

QString CQuarnaMusic_Defs::GetEqOnButtonStyleSheet(int nPx) const
{
    return GetBorderedButtonStyleSheet(nPx, QStringLiteral("#000000")) +
           CheckedRule(QStringLiteral("#a349a4"), QStringLiteral("#000000")) + s_qsDisabledGrey;
}

QString CQuarnaMusic_Defs::GetDynOnButtonStyleSheet(int nPx) const
{
    return GetBorderedButtonStyleSheet(nPx, QStringLiteral("#000000")) +
           CheckedRule(QStringLiteral("#ffc90e"), QStringLiteral("#000000")) + s_qsDisabledGrey;
}

QString CQuarnaMusic_Defs::GetRevOnButtonStyleSheet(int nPx) const
{
    return Bordered(10, QStringLiteral("#5a61f2"), QStringLiteral("#000000"), nPx, s_qsDisabledGrey);
}

QString CQuarnaMusic_Defs::GetMonoButtonStyleSheet(int nPx) const
{
    return GetBorderedButtonStyleSheet(nPx, QStringLiteral("#000000")) +
           CheckedRule(QStringLiteral("#838383"), QStringLiteral("#000000"));
}

QString CQuarnaMusic_Defs::GetCueToMonitorButtonStyleSheet(int nPx) const
{
    return GetBorderedButtonStyleSheet(nPx, QStringLiteral("#000000")) +
           CheckedRule(QStringLiteral("#50eb64"), QStringLiteral("#000000"));
}

QString CQuarnaMusic_Defs::GetSoloClearButtonStyleSheet(int nPx) const
{
    return GetBorderedButtonStyleSheet(nPx, QStringLiteral("#000000")) +
           CheckedRule(QStringLiteral("#FFE400"), QStringLiteral("#000000"));
}

QString CQuarnaMusic_Defs::GetMenuButtonStyleSheet(int nPx) const
{
    return GetBorderedButtonStyleSheet(nPx, QStringLiteral("#000000")) +
           CheckedBorderRule(QStringLiteral("#282828"), QStringLiteral("#FFFFFF"));
}

QString CQuarnaMusic_Defs::GetBorderedToggleStyleSheet(int nPx) const
{
    return GetRefButtonStyleSheet(nPx);
}

QString CQuarnaMusic_Defs::GetStripMonitorToCueStyleSheet(int nPx) const
{
    return Strip(10, 0, QStringLiteral("#A9A9A9"), QStringLiteral("#000000"), nPx) +
           CheckedRule(QStringLiteral("#50eb64"), QStringLiteral("#000000"));
}

QString CQuarnaMusic_Defs::GetStripSetButtonStyleSheet(const QString& qsBackground, int nPx) const
{
    return Strip(10, 0, QStringLiteral("#A9A9A9"), qsBackground, nPx) +
           CheckedRule(QStringLiteral("#50eb64"), qsBackground);
}

QString CQuarnaMusic_Defs::GetStripCueToMonitorStyleSheet(int nPx) const
{
    return Strip(10, 0, QStringLiteral("#A9A9A9"), QStringLiteral("#000000"), nPx) +
           CheckedRule(QStringLiteral("#50eb64"), QStringLiteral("#000000"));
}

QString CQuarnaMusic_Defs::GetStripSoloStyleSheet(int nPx) const
{
    return Strip(10, 0, QStringLiteral("#A9A9A9"), QStringLiteral("#000000"), nPx) +
           CheckedRule(QStringLiteral("#FFE400"), QStringLiteral("#000000"));
}

QString CQuarnaMusic_Defs::GetStripMuteStyleSheet(int nPx, const QString& qsBackground) const
{
    return Strip(10, 0, QStringLiteral("#FFFFFF"), OrBlack(qsBackground), nPx) +
           CheckedRule(QStringLiteral("#FF0000"), QStringLiteral("#FFFFFF"));
}

QString CQuarnaMusic_Defs::GetStripTalkStyleSheet(int nPx) const
{
    return Strip(10, 0, QStringLiteral("#A9A9A9"), QStringLiteral("#000000"), nPx) +
           CheckedRule(QStringLiteral("#005DFF"), QStringLiteral("#FFFFFF"));
}

QString CQuarnaMusic_Defs::GetStripPresetStyleSheet(const QString& qsBackground, int nPx) const
{
    const QString qsBack = OrBlack(qsBackground);
    return Strip(10, 0, QStringLiteral("#A9A9A9"), qsBack, nPx) + CheckedRule(QStringLiteral("#FFE400"), qsBack);
}

QString CQuarnaMusic_Defs::GetStripIsolateStyleSheet(int nPx) const
{
    return Strip(10, 0, QStringLiteral("#A9A9A9"), QStringLiteral("#000000"), nPx) +
           CheckedRule(QStringLiteral("#FFE400"), QStringLiteral("#000000"));
}

QString CQuarnaMusic_Defs::GetStripSoloLargeStyleSheet(int nPx, const QString& qsBackground) const
{
    return Strip(30, 10, QStringLiteral("#A9A9A9"), OrBlack(qsBackground), nPx) +
           CheckedRule(QStringLiteral("#FFE400"), QStringLiteral("#000000"));
}

QString CQuarnaMusic_Defs::GetStripMuteLargeStyleSheet(int nPx, const QString& qsBackground) const
{
    return Strip(30, 10, QStringLiteral("#FFFFFF"), OrBlack(qsBackground), nPx) +
           CheckedRule(QStringLiteral("#FF0000"), QStringLiteral("#FFFFFF"));
}

QString CQuarnaMusic_Defs::GetStripButtonStyleSheet(int nPx, const QString& qsColor) const
{
    const QString qsGradient =
        QStringLiteral("qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 %1, stop: 0.06 %1,"
                       " stop: 0.07 #000000, stop: 0.93 #000000, stop: 0.94 %1, stop: 1 %1)")
            .arg(OrBlack(qsColor));
    return MusicButton(Margins(0, 4, 0, 5), QStringLiteral("#A9A9A9"), qsGradient, QStringLiteral("#A9A9A9"), nPx,
                       QString()) +
           s_qsStripChecked + s_qsDisabledGrey;
}

QString CQuarnaMusic_Defs::GetStripFlatButtonStyleSheet(int nPx, const QString& qsColor) const
{
    return MusicButton(Margins(0, 4, 0, 5), QStringLiteral("#A9A9A9"), OrBlack(qsColor), QStringLiteral("#000000"),
                       nPx, QString()) +
           s_qsStripChecked + s_qsDisabledGrey;
}

QString CQuarnaMusic_Defs::GetStripBorderColor() const
{
    return QStringLiteral("#000000");
}

QString CQuarnaMusic_Defs::GetStripsSetupDisableStyleSheet(int nPx) const
{
    return StripsSetup(QStringLiteral("#A40000"), 9, QStringLiteral("#A40000"), nPx) +
           GetChoicesSelectorPopupStyleSheet(QString(), QString()) +
           QStringLiteral("QPushButton:pressed {     color: #FFFFFF;}");
}

QString CQuarnaMusic_Defs::GetStripsSetupEnableStyleSheet(int nPx) const
{
    return StripsSetup(QStringLiteral("#A9A9A9"), 5, QStringLiteral("#A9A9A9"), nPx) +
           GetChoicesSelectorPopupStyleSheet(QString(), QString()) +
           QStringLiteral("QPushButton:checked {     border: 2px solid #A40000;}");
}

QString CQuarnaMusic_Defs::GetStripsSetupMoveStyleSheet(int nPx) const
{
    return StripsSetup(QStringLiteral("#A9A9A9"), 5, QStringLiteral("#A9A9A9"), nPx) +
           GetChoicesSelectorPopupStyleSheet(QString(), QString()) +
           QStringLiteral("QPushButton:pressed {     background-color: #3B3B3B;     color: #000000;}");
}

QString CQuarnaMusic_Defs::GetStripsSetupCheckedStyleSheet(int nPx) const
{
    return StripsSetup(QStringLiteral("#A9A9A9"), 5, QStringLiteral("#A9A9A9"), nPx) +
           GetChoicesSelectorPopupStyleSheet(QString(), QString()) +
           CheckedRule(QStringLiteral("#FFFFFF"), QStringLiteral("#000000"));
}

QString CQuarnaMusic_Defs::GetPaletteCheckedStyleSheet(int nIndex) const
{
    const QString qsColor = PaletteColorName(nIndex);
    if (qsColor.isEmpty())
        return QStringLiteral("QPushButton:checked {     background-color: #808080;}");
    return QStringLiteral("QPushButton:checked {     background-color:") + qsColor + QStringLiteral(";}");
}

QString CQuarnaMusic_Defs::GetPaletteButtonStyleSheet(int nIndex) const
{
    return PaletteColoured(GetSmallButtonStyleSheet(), nIndex);
}

} // namespace Quarna_Defs
