// The two application style sheets. Besides the stock widgets' look they
// carry the colours, fonts and sizes of every custom-painted widget as
// qproperty declarations: a block "Namespace--Class[#Object] { ... }" sets
// the properties of each polished object of that class (and name).

#include "shell/CQuarna_Defs.h"

#include <initializer_list>
#include <utility>

namespace {

using Props = std::initializer_list<std::pair<const char*, QString>>;

// A font in Qt's ten-field text form, sized in pixels.
QString F(int nPx, int nWeight = 0)
{
    return QStringLiteral("\"Arial, 0, %1,0,%2,0,0,0,0,0\"").arg(nPx).arg(nWeight);
}

QString S(const char* psz)
{
    return QString::fromLatin1(psz);
}

void AppendProps(QString& qsSheet, Props props)
{
    for (const auto& prop : props)
        qsSheet += QStringLiteral(" qproperty-%1: %2;").arg(S(prop.first), prop.second);
}

QString Block(const QString& qsSelector, Props props)
{
    QString qsBlock = qsSelector + QStringLiteral(" {");
    AppendProps(qsBlock, props);
    return qsBlock + QStringLiteral(" }");
}

QString MessageBoxRules(const char* pszText, const char* pszBackground, const char* pszBorder,
                        const char* pszPressed)
{
    return QStringLiteral(
               "QMessageBox {     font: 30px \"Arial\";     height: 156px;     border: 4px solid %3;"
               "     border-radius: 4px;     color: %1;     background-color: %2;}"
               "QMessageBox QLabel {     min-width: 600px;     color: %1;}"
               "QMessageBox QPushButton {     outline: none;     font: 30px \"Arial\";     width: 120px;"
               "     height: 68px;     border: 2px solid %3;     border-radius: 0px;     color: %1;"
               "     background-color: %2;}"
               "QMessageBox QPushButton:pressed {     background-color: %4;}")
        .arg(S(pszText), S(pszBackground), S(pszBorder), S(pszPressed));
}

QString GainBlock()
{
    return Block(QStringLiteral("UI_Components--CGainWidget_Properties"),
                 {{"BackgroundColor", S("#0A0A0A")},
                  {"GainFont", F(50)},
                  {"ChannelNbFont", F(30, 100)},
                  {"FineGainFont", F(12)},
                  {"ChannelNbTextColor", S("#DDDDDD")},
                  {"ChannelNbTextColorDisabled", S("#333333")},
                  {"DiscBackgroundColor", S("#333333")},
                  {"DiscBackgroundColor_Active", S("#aaaaaa")},
                  {"DiscTextColor", S("#DDDDDD")},
                  {"DiscTextColorDisabled", S("#222222")},
                  {"DiscTextColor_Active", S("#0A0A0A")},
                  {"CircleBackGroundColor", S("#333333")},
                  {"CircleColor", S("#AD4006")},
                  {"CircleColorDisabled", S("#564003")},
                  {"CircleBackGroundColor_Fine", S("#999999")},
                  {"CircleColor_Fine", S("#FF8000")},
                  {"LongClickDuration", S("700")}});
}

QString FaderBlock(bool bSettings)
{
    return Block(QStringLiteral("UI_Components--CFaderWidget_Properties"),
                 {{"BackgroundColor", S("#002500")},
                  {"GainColor", bSettings ? S("#ffc90e") : S("#FFFFFF")},
                  {"GainLineColor", S("#A9A9A9")},
                  {"ScaleColor", S("#5D5D5D")},
                  {"GainOver0dBColor", S("#FF8000")},
                  {"GainColor_disabled", S("#3B3B3B")},
                  {"GainFont", F(18, 60)},
                  {"GaindBFont", F(14, 60)},
                  {"ScaleFont", F(14, 60)},
                  {"InfiniteFont", F(32)}});
}

QString DynFaderBlock(bool bSettings)
{
    QString qsBlock = QStringLiteral("UI_Components--CDynFaderWidget_Properties {");
    AppendProps(qsBlock, {{"DynBackgroundColor", S("#002500")},
                          {"DynGainColor", bSettings ? S("#FFFFFF") : S("#ffc90e")},
                          {"DynGainLineColor", S("#A9A9A9")},
                          {"DynScaleColor", S("#5D5D5D")},
                          {"DynGainOver0dBColor", S("#FF8000")},
                          {"DynGainFont", F(18, 60)},
                          {"DynGaindBFont", F(14, 60)},
                          {"DynScaleFont", F(14, 60)},
                          {"DynInfiniteFont", F(32)}});
    if (!bSettings)
        AppendProps(qsBlock, {{"DynLongClickDuration", S("700")}});
    return qsBlock + QStringLiteral(" }");
}

QString DotProgressBlock()
{
    return Block(QStringLiteral("UI_Components--CDotProgressIndicatorWidget_Properties"),
                 {{"BackgroundColor", S("#0A0A0A")}, {"DotColor_On", S("#DDDDDD")}, {"DotColor_Off", S("#555555")}});
}

// The plain meter is the music meter with its own background, no-signal,
// hot and clip colours and without the muted colours.
QString MeterBlock(bool bMusic)
{
    QString qsBlock = bMusic ? QStringLiteral("UI_Components--CMusic_MeterWidget_Properties {")
                             : QStringLiteral("UI_Components--CMeterWidget_Properties {");
    AppendProps(qsBlock, {{"BackgroundColor", bMusic ? S("#000000") : S("#0A0A0A")},
                          {"TextColor", S("#DDDDDD")},
                          {"Font", F(12)},
                          {"TicWidth", S("3")},
                          {"NoSignalColor", bMusic ? S("#000000") : S("#0A0A0A")},
                          {"SignalLowColor", S("#005abf")},
                          {"SignalHighColor", S("#2b96ff")},
                          {"SignalHotColor", bMusic ? S("#FF8000") : S("#0000AA")},
                          {"ClipColor", bMusic ? S("#FF0000") : S("#800000")},
                          {"OverloadColor", S("#FF0000")},
                          {"NoSignalColor_disabled", S("#0A0A0A")},
                          {"SignalLowColor_disabled", S("#004795")},
                          {"SignalHighColor_disabled", S("#006AD5")},
                          {"SignalHotColor_disabled", S("#000020")},
                          {"ClipColor_disabled", S("#200000")},
                          {"OverloadColor_disabled", S("#550000")},
                          {"BorderColor", S("#555555")},
                          {"LedHeight", S("9")}});
    if (bMusic)
        AppendProps(qsBlock, {{"SignalLowColor_Muted", S("#112944")},
                              {"SignalHighColor_Muted", S("#24486C")},
                              {"SignalHotColor_Muted", S("#683C0D")},
                              {"ClipColor_Muted", S("#760000")},
                              {"OverloadColor_Muted", S("#760000")}});
    return qsBlock + QStringLiteral(" }");
}

// The segment meter's 21 values; the scalable meter takes the standard ones
// under both sheets.
QString SegmentMeterBlock(const char* pszClass, bool bSettings)
{
    return Block(QStringLiteral("UI_Components--") + S(pszClass),
                 {{"BackgroundColor", bSettings ? S("#DDDDDD") : S("#3A3A3A")},
                  {"TextColor", bSettings ? S("#333333") : S("#CACACA")},
                  {"Font", F(12)},
                  {"ScaleTicWidth", S("3")},
                  {"ScaleFont", F(18)},
                  {"ScaleColor", bSettings ? S("#747474") : S("#8B8B8B")},
                  {"BarLowColor", bSettings ? S("#7F7F7F") : S("#808080")},
                  {"BarHighColor", bSettings ? S("#555555") : S("#AAAAAA")},
                  {"BarHotColor", S("#AD4006")},
                  {"BarHoldColor", bSettings ? S("#000000") : S("#FFFFFF")},
                  {"ClipColor", S("#800000")},
                  {"OverloadColor", S("#FF0000")},
                  {"MusicNoSignalColor", S("#000000")},
                  {"MusicSignalLowColor", S("#005abf")},
                  {"MusicSignalHighColor", S("#2b96ff")},
                  {"MusicSignalHotColor", S("#FF8000")},
                  {"MusicClipColor", S("#FF0000")},
                  {"MusicOverloadColor", S("#FF0000")},
                  {"MusicScaleColor", S("#5D5D5D")},
                  {"MusicScaleFont", F(14, 60)},
                  {"MusicBorderColor", S("#555555")}});
}

QString StatusBarBlock(bool bSettings)
{
    QString qsBlock = QStringLiteral("Navigator--CStatusBarWidget {");
    AppendProps(qsBlock, {{"Height", bSettings ? S("64") : S("32")},
                          {"StatusHeight", S("32")},
                          {"BackgroundColor", bSettings ? S("#DDDDDD") : S("#222222")},
                          {"TextColor", bSettings ? S("#333333") : S("#DDDDDD")},
                          {"BackColor", S("#0080FF")},
                          {"ErrorColor", S("#FF0000")},
                          {"WarningColor", S("#FF8000")}});
    if (!bSettings)
        AppendProps(qsBlock, {{"SpotlightColor", S("#AD4006")}});
    AppendProps(qsBlock, {{"TextFont", F(24)},
                          {"SmallTextFont", F(12, 75)},
                          {"ErrorFont", F(24, 75)},
                          {"TitleFont", bSettings ? F(32, 75) : F(24, 75)}});
    return qsBlock + QStringLiteral(" }");
}

QString ScreenHolderBlocks()
{
    QString qsSheet = Block(QStringLiteral("Navigator--CQuarna_Properties"), {{"BackgroundColor", S("#0A0A0A")},
                                                                             {"TextColor", S("#DDDDDD")},
                                                                             {"SpotlightColor", S("#AD4006")},
                                                                             {"Font", F(24)}});
    qsSheet += Block(QStringLiteral("Navigator--CStudio_Properties"),
                     {{"BackgroundColor", S("#0A0A0A")}, {"TextColor", S("#DDDDDD")}, {"Font", F(24)}});
    return qsSheet;
}

QString DeviceScreenHolderBlocks()
{
    QString qsSheet;
    for (const char* pszClass : {"CIO_Properties", "CMonitoring_Properties", "CMusic_Properties"})
        qsSheet += Block(QStringLiteral("Navigator--") + S(pszClass), {{"BackgroundColor", S("#3A3A3A")},
                                                                       {"TextColor", S("#CACACA")},
                                                                       {"Font", F(24)},
                                                                       {"ScaleColor", S("#8B8B8B")}});
    return qsSheet;
}

QString SettingsRowBlocks()
{
    struct Row {
        const char* pszClass;
        int nHeight;
        int nFontPx;
        const char* pszBackground;
        const char* pszSeparator;
    };
    static const Row rows[] = {
        {"CRow_Title", 68, 32, "#c0c0c0", "#333333"},       {"CRow_Note", 68, 20, "#c0c0c0", "#c0c0c0"},
        {"CRow_Params", 68, 32, "#FFFFFF", "#c0c0c0"},      {"CRow_Goto", 68, 32, "#FFFFFF", "#c0c0c0"},
        {"CRow_Command", 68, 32, "#FFFFFF", "#c0c0c0"},     {"CRow_Action", 68, 32, "#FFFFFF", "#c0c0c0"},
        {"CRow_IPAddress", 200, 32, "#FFFFFF", "#c0c0c0"},  {"CRow_DateTime", 68, 32, "#FFFFFF", "#c0c0c0"},
        {"CRow_Mixer", 68, 32, "#FFFFFF", "#c0c0c0"},       {"CRow_Delay", 68, 32, "#FFFFFF", "#c0c0c0"},
        {"CQuarna_Row_DebugColor", 68, 32, "#FFFFFF", "#c0c0c0"},
        {"CRow_CustomExample", 68, 32, "#FFFFFF", "#c0c0c0"},
        {"CRow_Monitoring_Action", 68, 32, "#FFFFFF", "#c0c0c0"},
        {"CRow_Monitoring_Patch", 68, 32, "#FFFFFF", "#c0c0c0"},
    };
    QString qsSheet;
    for (const Row& row : rows) {
        qsSheet += QStringLiteral("Navigator--SettingsRows--CClassRow_Properties#") + S(row.pszClass) +
                   QStringLiteral(" {");
        AppendProps(qsSheet, {{"Height", QString::number(row.nHeight)},
                              {"Font", F(row.nFontPx)},
                              {"BackgroundColor", S(row.pszBackground)},
                              {"TextColor", S("#333333")},
                              {"SeparatorColor", S(row.pszSeparator)},
                              {"TextXPos", S("10")},
                              {"Gap", S("20")}});
        if (QLatin1String(row.pszClass) == QLatin1String("CRow_Params"))
            AppendProps(qsSheet, {{"LegendHeight", S("58")}});
        qsSheet += QStringLiteral(" }");
    }
    return qsSheet;
}

QString SettingsParamBlocks()
{
    struct Param {
        const char* pszClass;
        int nWidth;
        int nHeight;
        const char* pszBackground;
        const char* pszText;
    };
    static const Param params[] = {
        {"CParamOnOff", 96, 48, "#c0c0c0", "#333333"},
        {"CParamString", 160, 48, "#c0c0c0", "#333333"},
        {"CParamValue", 120, 48, "#FFFFFF", "#333333"},
        {"CParamMultiChoice", 180, 48, "#c0c0c0", "#FFFFFF"},
        {"CParamMonitoring_Patch", 300, 48, "#c0c0c0", "#FFFFFF"},
        {"CParamMonitoring_ParamEq", 48, 48, "#c0c0c0", "#FFFFFF"},
        {"CParam_PTPMaster", 96, 48, "#c0c0c0", "#333333"},
        {"CParamAction", 64, 64, "#c0c0c0", "#333333"},
        {"CParamCommand", 64, 64, "#c0c0c0", "#333333"},
        {"CParamGoto", 64, 64, "#c0c0c0", "#333333"},
        {"CParamMonitoring_ActionPatch", 110, 48, "#c0c0c0", "#FFFFFF"},
    };
    QString qsSheet;
    for (const Param& param : params) {
        qsSheet += QStringLiteral("Navigator--SettingsRows--CClassParam_properties#") + S(param.pszClass) +
                   QStringLiteral(" {");
        AppendProps(qsSheet, {{"Size", QStringLiteral("%1px %2px").arg(param.nWidth).arg(param.nHeight)},
                              {"Font", F(32)},
                              {"BackgroundColor", S(param.pszBackground)},
                              {"TextColor", S(param.pszText)}});
        if (QLatin1String(param.pszClass) == QLatin1String("CParamValue"))
            AppendProps(qsSheet, {{"ReadOnlyTextColor", S("#c0c0c0")}});
        qsSheet += QStringLiteral(" }");
    }
    return qsSheet;
}

} // namespace

namespace Quarna_Defs {

QString GetOverlayStyleSheet()
{
    QString qsSheet = QStringLiteral("Navigator--CRotaryButtonWidget {  qproperty-TitleYOffset: %1;"
                                     " qproperty-InactivityTimeout: %2;")
                          .arg(10)
                          .arg(3000);
    AppendProps(qsSheet, {{"BackgroundColor", S("#C8000032")},
                          {"ValueColor", S("#C8C8C8C8")},
                          {"ValueFont", F(140)},
                          {"TitleFont", F(25)}});
    qsSheet += QStringLiteral(" }Navigator--CFirmwareUpdateWidget { ");
    AppendProps(qsSheet, {{"TitleFont", F(25, 100)},
                          {"TitleColor", S("#FFC8C8C8")},
                          {"TitleTop", S("10")},
                          {"TitleHeight", S("60")},
                          {"TextFont", F(25)},
                          {"TextColor", S("#FFC8C8C8")},
                          {"TextTop", S("80")},
                          {"TextHeight", S("80")},
                          {"ProgressBarTop", S("80")},
                          {"ProgressBarHeight", S("80")},
                          {"ProgressBarXGap", S("20")},
                          {"BackgroundColor", S("#FF808080")}});
    return qsSheet + QStringLiteral(" }");
}

QString CQuarna_Defs::GetStandardApplicationStyleSheet() const
{
    QString qsSheet = GetOverlayStyleSheet();
    qsSheet += GetDarkKeyboardStyleSheet();
    qsSheet += MessageBoxRules("#FFFFFF", "#808080", "#444444", "#c0c0c0");
    qsSheet += GainBlock();
    qsSheet += FaderBlock(false);
    qsSheet += DynFaderBlock(false);
    qsSheet += DotProgressBlock();
    qsSheet += MeterBlock(false);
    qsSheet += MeterBlock(true);
    qsSheet += SegmentMeterBlock("CMeterSegmentWidget_Properties", false);
    qsSheet += SegmentMeterBlock("CMeterScalableWidget_Properties", false);
    qsSheet += StatusBarBlock(false);
    qsSheet += ScreenHolderBlocks();
    qsSheet += QStringLiteral("Navigator--CQuarna_InputsWidget QLabel {     background-color: #0A0A0A;"
                              "     color: #DDDDDD;     font: 24px \"Arial\";     qproperty-alignment: AlignCenter;}");
    qsSheet += DeviceScreenHolderBlocks();
    qsSheet += QStringLiteral("QTableView {     font: 24px \"Arial\";     color: #dddddd;     background-color: #333333;"
                              "     alternate-background-color: #555555;     border: none;     gridline-color: black;}"
                              "QHeaderView::section {     font: 24px \"Arial\";     color: #dddddd;"
                              "     background-color: #333333;     height: 40px;}");
    return qsSheet;
}

QString CQuarna_Defs::GetSettingsApplicationStyleSheet() const
{
    QString qsSheet = GetOverlayStyleSheet();
    qsSheet += GetLightKeyboardStyleSheet();
    qsSheet += MessageBoxRules("#000000", "#c0c0c0", "#888888", "#808080");
    qsSheet += SettingsRowBlocks();
    qsSheet += SettingsParamBlocks();
    qsSheet += GainBlock();
    qsSheet += FaderBlock(true);
    qsSheet += DynFaderBlock(true);
    qsSheet += SegmentMeterBlock("CMeterSegmentWidget_Properties", true);
    // The scalable meter keeps the standard look under both sheets.
    qsSheet += SegmentMeterBlock("CMeterScalableWidget_Properties", false);
    qsSheet += StatusBarBlock(true);
    return qsSheet;
}

} // namespace Quarna_Defs
