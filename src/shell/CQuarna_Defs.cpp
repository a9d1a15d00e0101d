#include "shell/CQuarna_Defs.h"

#include <QtGlobal>

#include <cstdlib>

Quarna_Defs::CQuarna_Defs* g_pDefs = nullptr;

// Q_INIT_RESOURCE declares its function in the global namespace, so these
// two live outside every namespace.
static void RegisterPictureResource()
{
    Q_INIT_RESOURCE(quarna_pictures);
}

static void UnregisterPictureResource()
{
    Q_CLEANUP_RESOURCE(quarna_pictures);
}

namespace {

// Qt does not count registrations of the same resource data: one
// unregistration removes it however often it was registered. The holds are
// counted here, so replacing the definitions (new object registers, old one
// unregisters) never takes the pictures away.
int s_nPictureHolds = 0;

void HoldPictures()
{
    if (s_nPictureHolds++ == 0)
        RegisterPictureResource();
}

void ReleasePictures()
{
    if (--s_nPictureHolds == 0)
        UnregisterPictureResource();
}

void DeleteDefs()
{
    delete g_pDefs;
}

// The pictures are there from program start, independently of the
// definitions; and whatever g_pDefs holds at exit is deleted then.
[[maybe_unused]] const bool s_bStartUp = [] {
    HoldPictures();
    std::atexit(DeleteDefs);
    return true;
}();

const QString s_qsLight = QStringLiteral("     background-color: #cccccc;     color: #333333;");
const QString s_qsDark = QStringLiteral("     background-color: #333333;     color: #dddddd;");
const QString s_qsRadius6 = QStringLiteral("border-radius: 6px;");

QString DefsFont(int nPx)
{
    return QStringLiteral("     font: %1px \"Arial\";").arg(nPx);
}

// The light look's toggle before the pop-up block; its first rule ends in
// its font so that a caller can add declarations to that rule.
QString LightToggleMainRule()
{
    return QStringLiteral("QPushButton {") + s_qsLight +
           QStringLiteral("     border: 1px solid#888888;     border-radius: 6px;     outline: none;") + DefsFont(30);
}

QString LightToggleStateRules()
{
    return QStringLiteral("}QPushButton:checked {     background-color: #FFFFFF;     color: #000000;}"
                          "QPushButton:disabled {     color: #eeeeee;     background-color: #cccccc;}"
                          "QPushButton:checked:disabled {     background-color: #505050;     color: #222222;}");
}

// The dark off-look of the toggles, with the checked colours of the member.
QString DarkOffLook(const QString& qsChecked, const QString& qsCheckedDisabled)
{
    return QStringLiteral("QPushButton {") + s_qsDark +
           QStringLiteral("     border: 1px solid #0A0A0A;     border-radius: 6px;     outline: none;") + DefsFont(24) +
           QStringLiteral("}QPushButton:checked {     background-color: %1;     color: #000000;}"
                          "QPushButton:disabled {     color: #222222;     background-color: #404040;}"
                          "QPushButton:checked:disabled {     background-color: %2;     color: #222222;}")
               .arg(qsChecked, qsCheckedDisabled);
}

// The toggles are drawn at 24 px and handed out at 30 px; those without
// rounded corners lose every radius declaration.
QString ToggleAt30px(QString qsSheet, bool bRounded)
{
    if (!bRounded)
        qsSheet.remove(s_qsRadius6);
    return qsSheet.replace(QStringLiteral("24px"), QStringLiteral("30px"));
}

// The coloured-toggle family: the member's colours when coloured, else the
// dark off-look without rounded corners; always at 30 px.
QString ColouredToggle(bool bColoured, const QString& qsBackground, const QString& qsChecked,
                       const QString& qsOffChecked = QStringLiteral("#aaaaaa"),
                       const QString& qsOffCheckedDisabled = QStringLiteral("#505050"))
{
    if (!bColoured)
        return ToggleAt30px(DarkOffLook(qsOffChecked, qsOffCheckedDisabled), false);
    return ToggleAt30px(QStringLiteral("QPushButton {     background-color: %1;     color: #dddddd;"
                                       "     border: 1px solid #555555;     border-radius: 6px;     outline: none;")
                                .arg(qsBackground) +
                            DefsFont(24) +
                            QStringLiteral("}QPushButton:checked {     background-color: %1;}"
                                           "QPushButton:disabled {     color: #222222;     background-color: #404040;}")
                                .arg(qsChecked),
                        true);
}

// A button that shows one picture (a ":/" resource path), centred and not
// repeated.
QString ImageButton(const QString& qsImage, const QString& qsPosition = QStringLiteral("center"),
                    const QString& qsExtra = QString())
{
    return QStringLiteral("QPushButton {     border: none;") + qsExtra +
           QStringLiteral("     background-image: url(%1);     background-position: %2;"
                          "     background-repeat: no-repeat;     outline: none;}")
               .arg(qsImage, qsPosition);
}

QString ImageButtonPressed(const QString& qsImage, const QString& qsPosition = QStringLiteral("center"))
{
    return ImageButton(qsImage, qsPosition) +
           QStringLiteral("QPushButton:pressed {     background-color: #999999;}");
}

QString WhiteValue(const QString& qsAlign)
{
    return QStringLiteral("QPushButton {     background-color: #FFFFFF;     color: #000080;") + DefsFont(30) +
           QStringLiteral("     text-align: %1;     border: none;     outline: none;}"
                          "QPushButton:pressed {     background-color: #999999;}"
                          "QPushButton:checked {     background-color: #AAAAAA;}"
                          "QPushButton:disabled {     color: #AAAAAA;     background-color: #dddddd;}")
               .arg(qsAlign);
}

QString PlainButton(const QString& qsBackground, const QString& qsColor, int nPx)
{
    return QStringLiteral("QPushButton {     border: none;     background-color: %1;     color: %2;")
               .arg(qsBackground, qsColor) +
           DefsFont(nPx) + QStringLiteral("     outline: none;}");
}

QString PeeringButton(const QString& qsColor)
{
    return QStringLiteral("QPushButton {     border: 2px solid #A9A9A9;     border-radius: 4px;"
                          "     background-color: #282828;     color: %1;")
               .arg(qsColor) +
           DefsFont(24) +
           QStringLiteral("     margin: 4px;     outline: none;}"
                          "QPushButton:pressed {     border: 2px solid #FFFFFF;}");
}

QString Tile(const QString& qsBorder, const QString& qsImage)
{
    const QString qsImagePart =
        qsImage.isEmpty() ? QString() : QStringLiteral("background-image: url(:/%1);").arg(qsImage);
    return QStringLiteral("QPushButton {     border: %1;     border-radius: 0px;     background-color: #262626;"
                          "     %2     background-repeat: no;     background-position: center;}"
                          "QPushButton:pressed {     background-color: #999999;}")
        .arg(qsBorder, qsImagePart);
}

} // namespace

namespace Quarna_Defs {

QFont ArialPixelFont(int nPixelSize)
{
    QFont font(QStringLiteral("Arial"), -1, -1, false);
    font.setPixelSize(nPixelSize);
    return font;
}

bool CreateDefs(std::unique_ptr<CQuarna_Defs> ptrNew)
{
    CQuarna_Defs* pOld = g_pDefs;
    g_pDefs = ptrNew.release();
    delete pOld;
    return true;
}

CQuarna_Defs::CQuarna_Defs()
{
    HoldPictures();
}

CQuarna_Defs::~CQuarna_Defs()
{
    ReleasePictures();
}

QString CQuarna_Defs::GetChoicesSelectorPopupStyleSheet(const QString& qsBackground,
                                                        const QString& qsBorderColor) const
{
    const QString qsBack = qsBackground.isEmpty() ? QStringLiteral("#808080") : qsBackground;
    const QString qsBorder = qsBorderColor.isEmpty() ? QStringLiteral("#888888") : qsBorderColor;
    return QStringLiteral("CChoicesSelectorPopup{ qproperty-multichoice_popup_background_color: %1;"
                          " qproperty-multichoice_popup_border_width:%2;"
                          " qproperty-multichoice_popup_border_radius:%3;"
                          " qproperty-multichoice_popup_border_color: %4; ")
               .arg(qsBack, QStringLiteral("6px"), QStringLiteral("6px"), qsBorder) +
           QStringLiteral(" qproperty-multichoice_popup_lift_width:%1; qproperty-multichoice_popup_lift_color:%2;"
                          " qproperty-multichoice_popup_lift_background_color: %3; }")
               .arg(QStringLiteral("4px"), QStringLiteral("#bababa"), QStringLiteral("#333333"));
}

QString CQuarna_Defs::GetVirtualKeyboardStyleSheet(const QString& qsKeyBackground, const QString& qsKeyText,
                                                   const QString& qsBorder, const QString& qsPressedBackground,
                                                   const QString& qsSpecialKeyBackground,
                                                   const QString& qsTextFieldBackground,
                                                   const QString& qsTextFieldText) const
{
    QString qsSheet = QStringLiteral(
        "@K QPushButton {     font: 38px \"Arial\";     border: 1px solid %3;     color: %2;     background-color: %1;}"
        "@K QPushButton:pressed {     background-color: %4;}"
        "@K QPushButton:flat {     border: none;}"
        "@K QPushButton:default {     border-color: navy;}"
        "@K QPushButton#OK {     font: 30px \"Arial\";     background-color: %5;}"
        "@K QPushButton#DEL {     font: 30px \"Arial\";     background-color: %5;}"
        "@K QPushButton#DEL:pressed {     background-color: %4;}"
        "@K QPushButton#SPACE {     font: 34px \"Arial\";}"
        "@K QPushButton#SPACE:pressed {     background-color: %4;}"
        "@K QPushButton#CLR {     font: 30px \"Arial\";}"
        "@K QPushButton#CANCEL {     font: 18px \"Arial\";     background-color: %5;}"
        "@K QPushButton#SHIFT, @K QPushButton#LEFT, @K QPushButton#RIGHT"
        " {     font: 24px \"Arial\";     background-color: %5;}"
        "@K QPushButton#SHIFT:pressed, @K QPushButton#LEFT:pressed, @K QPushButton#RIGHT:pressed"
        " {     background-color: %4;}"
        "@K QLineEdit#TEXT {     font: 34px \"Arial\";     color: %7;     border: 1px solid %3;"
        "     background-color: %6;     selection-background-color: %6;     selection-color: %7;}");
    qsSheet.replace(QStringLiteral("@K "), QStringLiteral("UI_Components--CVirtualKeyboardWidget "));
    return qsSheet.arg(qsKeyBackground, qsKeyText, qsBorder, qsPressedBackground, qsSpecialKeyBackground,
                       qsTextFieldBackground, qsTextFieldText);
}

QString CQuarna_Defs::GetPressedButtonStyleSheet() const
{
    return QStringLiteral("QPushButton:pressed {     background-color: #626262;}");
}

QString CQuarna_Defs::GetLightKeyboardStyleSheet() const
{
    return GetVirtualKeyboardStyleSheet(QStringLiteral("#f6f7fa"), QStringLiteral("#000000"),
                                        QStringLiteral("#8f8f91"), QStringLiteral("#DDDDE1"),
                                        QStringLiteral("#E4E5E8"), QStringLiteral("#f6f7fa"),
                                        QStringLiteral("#000000"));
}

QString CQuarna_Defs::GetDarkKeyboardStyleSheet() const
{
    return GetVirtualKeyboardStyleSheet(QStringLiteral("#707070"), QStringLiteral("#ECECEC"),
                                        QStringLiteral("#000000"), QStringLiteral("#494949"),
                                        QStringLiteral("#595959"), QStringLiteral("#595959"),
                                        QStringLiteral("#ECECEC"));
}

QString CQuarna_Defs::GetWideValueButtonStyleSheet() const
{
    return WhiteValue(QStringLiteral("right")) +
           QStringLiteral(" qproperty-row_param_width:%1;").arg(QStringLiteral("350px"));
}

bool CQuarna_Defs::IsHomeMissionsVisible() const
{
    return true;
}

bool CQuarna_Defs::IsHomePreAmpVisible() const
{
    return true;
}

bool CQuarna_Defs::IsHomeSettingsVisible() const
{
    return true;
}

bool CQuarna_Defs::IsHomeLogsVisible() const
{
    return true;
}

bool CQuarna_Defs::IsHomePeeringVisible() const
{
    return false;
}

QString CQuarna_Defs::GetFlatButtonStyleSheet(int nLight) const
{
    const bool bLight = nLight != 0;
    return QStringLiteral("QPushButton {     border: 1px solid %1;     border-radius: 0px;     margin: 1px;"
                          "     color: %2;")
               .arg(bLight ? QStringLiteral("#888888") : QStringLiteral("#555555"),
                    bLight ? QStringLiteral("#333333") : QStringLiteral("#dddddd")) +
           DefsFont(24) + QStringLiteral("     outline: none;}");
}

QString CQuarna_Defs::GetToggleButtonStyleSheet(bool bLight) const
{
    QString qsSheet;
    if (bLight) {
        qsSheet = LightToggleMainRule() + LightToggleStateRules();
    } else {
        qsSheet = ToggleAt30px(DarkOffLook(QStringLiteral("#aaaaaa"), QStringLiteral("#505050")), false);
    }
    return qsSheet + GetChoicesSelectorPopupStyleSheet(QString(), QString());
}

QString CQuarna_Defs::GetBuiltinMicLabelStyleSheet(bool bRounded) const
{
    QString qsSheet = QStringLiteral("QLabel {     border: 1px solid #0A0A0A;     border-radius: 6px;"
                                     "     background-color: #000080;     image: url(:/BuiltinMic_On);}"
                                     "QLabel:disabled {     background-color: #505050;"
                                     "     image: url(:/BuiltinMic_Off);}");
    if (!bRounded)
        qsSheet.remove(s_qsRadius6);
    return qsSheet;
}

QString CQuarna_Defs::GetRedToggleStyleSheet(bool bColoured) const
{
    return ColouredToggle(bColoured, QStringLiteral("#300000"), QStringLiteral("#FF0000"),
                          QStringLiteral("#AD4006"), QStringLiteral("#564003"));
}

QString CQuarna_Defs::GetGreyToggleStyleSheet(bool bRounded) const
{
    QString qsSheet = QStringLiteral("QPushButton {") + s_qsDark +
                      QStringLiteral("     border: 1px solid #0A0A0A;     border-radius: 6px;     outline: none;") +
                      DefsFont(24) +
                      QStringLiteral(
                          "}QPushButton[ItemValue=\"0\"], QPushButton[ItemValue=\"2\"]"
                          " {     background-color: #aaaaaa;     color: #000000;}"
                          "QPushButton[ItemValue=\"0\"]:disabled, QPushButton[ItemValue=\"2\"]:disabled"
                          " {     background-color: #505050;     color: #222222;}"
                          "QPushButton[ItemValue=\"1\"] {     background-color: #333333;     color: #dddddd;}"
                          "QPushButton[ItemValue=\"1\"]:disabled {     background-color: #404040;     color: #222222;}"
                          "QPushButton:checked {     background-color: #aaaaaa;     color: #000000;}"
                          "QPushButton:disabled {     color: #222222;     background-color: #404040;}");
    return ToggleAt30px(qsSheet, bRounded);
}

QString CQuarna_Defs::GetYellowToggleStyleSheet(bool bColoured) const
{
    return ColouredToggle(bColoured, QStringLiteral("#b5a100"), QStringLiteral("#FFE400"));
}

QString CQuarna_Defs::GetGreyToggleStyleSheet2(bool bRounded) const
{
    QString qsSheet = QStringLiteral("QPushButton {") + s_qsDark +
                      QStringLiteral("     border: 1px solid #555555;     border-radius: 6px;     outline: none;") +
                      DefsFont(24) +
                      QStringLiteral("}QPushButton:checked {     background-color: #FF8000;}"
                                     "QPushButton:disabled {     color: #222222;     background-color: #404040;}");
    return ToggleAt30px(qsSheet, bRounded);
}

QString CQuarna_Defs::GetBlueToggleStyleSheet(bool bColoured) const
{
    return ColouredToggle(bColoured, QStringLiteral("#000030"), QStringLiteral("#0000FF"));
}

QString CQuarna_Defs::GetGreenToggleStyleSheet(bool bColoured) const
{
    return ColouredToggle(bColoured, QStringLiteral("#003000"), QStringLiteral("#009000"));
}

QString CQuarna_Defs::GetOnOffButtonStyleSheet() const
{
    return QStringLiteral("QPushButton {     border: 1px solid #555555;     border-radius: 6px;"
                          "     background-image: url(:/Button_Off);     outline: none;}"
                          "QPushButton:checked {     background-image: url(:/Button_On);}"
                          "QPushButton:disabled {     background-image: url(:/Button_Off_Disabled);}"
                          "QPushButton:checked:disabled {     background-image: url(:/Button_On_Disabled);}");
}

QString CQuarna_Defs::GetLinkButtonStyleSheet() const
{
    return ImageButton(QStringLiteral(":/Link_Off")) +
           QStringLiteral("QPushButton:checked {     background-image: url(:/Link_On);}");
}

QString CQuarna_Defs::GetLockButtonStyleSheet() const
{
    return ImageButton(QStringLiteral(":/Lock_Disabled")) +
           QStringLiteral("QPushButton:checked {     background-image: url(:/Lock_Enabled);}");
}

QString CQuarna_Defs::GetCutButtonStyleSheet() const
{
    return ImageButton(QStringLiteral(":/Cut_Off")) +
           QStringLiteral("QPushButton:checked {     background-image: url(:/Cut_On);}"
                          "QPushButton:checked:disabled {     background-image: url(:/Cut_On_Disabled);}");
}

QString CQuarna_Defs::GetValueButtonStyleSheet(int nWide) const
{
    return QStringLiteral("QPushButton {     background-color: #FFFFFF;     color: #c0c0c0;") + DefsFont(30) +
           QStringLiteral("     text-align: right;     border: none;     outline: none;}") +
           QStringLiteral(" qproperty-row_param_width:%1;")
               .arg(nWide != 0 ? QStringLiteral("350px") : QStringLiteral("250px"));
}

QString CQuarna_Defs::GetWhiteButtonStyleSheet() const
{
    return QStringLiteral("QPushButton {     background-color: #FFFFFF;     color: #FFFFFF;") + DefsFont(30) +
           QStringLiteral("     text-align: right;     outline: none;}"
                          "QPushButton:checked {     color: #c0c0c0;}");
}

QString CQuarna_Defs::GetLightGreenButtonStyleSheet() const
{
    return QStringLiteral("QPushButton {     background-color: #DBF1B9;     color: #333333;"
                          "     border: 1px solid #555555;     border-radius: 6px;     outline: none;") +
           DefsFont(30) +
           QStringLiteral("}QPushButton:checked {     background-color: #83C127;}"
                          "QPushButton:disabled {     color: #eeeeee;     background-color: #cccccc;}");
}

QString CQuarna_Defs::GetCenteredButtonStyleSheet() const
{
    return QStringLiteral("QPushButton {     border: none;     color: #555555;     background-color: #dddddd;") +
           DefsFont(30) + QStringLiteral("     text-align: center;     outline: none;}");
}

QString CQuarna_Defs::GetMultiChoiceStyleSheet(int nWidth) const
{
    return LightToggleMainRule() + QStringLiteral("     text-align: left;") + LightToggleStateRules() +
           GetChoicesSelectorPopupStyleSheet(QString(), QString()) +
           QStringLiteral(" qproperty-multichoice_popup_width:300px; qproperty-row_param_width:%1px; ").arg(nWidth);
}

QString CQuarna_Defs::GetTriggerButtonStyleSheet() const
{
    return QStringLiteral("     border: 0px solid #303030;"
                          "     border-radius: 0px;"
                          "     color: #FFFFFF;"
                          "     font: 30px \"Arial\";");
}

QString CQuarna_Defs::GetTriggerButtonBorderStyleSheet() const
{
    return QStringLiteral("     border: 1px solid #303030;"
                          "     border-radius: 0px;"
                          "     color: #FFFFFF;"
                          "     font: 30px \"Arial\";");
}

QString CQuarna_Defs::GetPlusMinusButtonStyleSheet(int nPlus) const
{
    return ImageButton(nPlus != 0 ? QStringLiteral(":/Plus") : QStringLiteral(":/Minus"));
}

QString CQuarna_Defs::GetGreyButtonStyleSheet() const
{
    return QStringLiteral("QPushButton {") + s_qsLight +
           QStringLiteral("     border: 1px solid #888888;     border-radius: 6px;     outline: none;") + DefsFont(24) +
           QStringLiteral("}QPushButton:checked {     background-color: #FFFFFF;}"
                          "QPushButton:disabled {     color: #eeeeee;     background-color: #cccccc;}") +
           GetChoicesSelectorPopupStyleSheet(QString(), QString());
}

QString CQuarna_Defs::GetDarkButtonStyleSheet() const
{
    return QStringLiteral("QPushButton {") + s_qsDark +
           QStringLiteral("     border: 1px solid #555555;     border-radius: 6px;     outline: none;") + DefsFont(24) +
           QStringLiteral("}QPushButton:pressed {     background-color: #999999;}"
                          "QPushButton:checked {     background-color: #AAAAAA;}"
                          "QPushButton:disabled {     color: #AAAAAA;     background-color: #dddddd;}");
}

QString CQuarna_Defs::GetLargeGreyButtonStyleSheet() const
{
    return QStringLiteral("QPushButton {") + s_qsLight +
           QStringLiteral("     border: 1px solid #888888;     border-radius: 6px;     outline: none;") + DefsFont(30) +
           QStringLiteral("}QPushButton:pressed {     background-color: #999999;}"
                          "QPushButton:checked {     background-color: #FFFFFF;}"
                          "QPushButton:disabled {     color: #eeeeee;     background-color: #cccccc;}") +
           GetChoicesSelectorPopupStyleSheet(QString(), QString());
}

QString CQuarna_Defs::GetPresetValueStyleSheet() const
{
    return WhiteValue(QStringLiteral("right")) + QStringLiteral(" qproperty-row_param_width:%1px;").arg(430);
}

QString CQuarna_Defs::GetPresetNameStyleSheet() const
{
    return WhiteValue(QStringLiteral("left")) + QStringLiteral(" qproperty-row_param_width:%1px;").arg(430);
}

QString CQuarna_Defs::GetLoadButtonStyleSheet() const
{
    return ImageButton(QStringLiteral(":/Load"), QStringLiteral("center"), QStringLiteral("     border-radius: 6px;")) +
           QStringLiteral("QPushButton:pressed {     background-color: #999999;}"
                          "QPushButton:disabled {     background-image: url(:/Load_Disabled);}");
}

QString CQuarna_Defs::GetStoreButtonStyleSheet() const
{
    return ImageButtonPressed(QStringLiteral(":/Store"));
}

QString CQuarna_Defs::GetDeleteButtonStyleSheet() const
{
    return ImageButtonPressed(QStringLiteral(":/Delete"));
}

QString CQuarna_Defs::GetUpArrowButtonStyleSheet() const
{
    return ImageButtonPressed(QStringLiteral(":/UpArrow"));
}

QString CQuarna_Defs::GetDownArrowButtonStyleSheet() const
{
    return ImageButtonPressed(QStringLiteral(":/DownArrow"));
}

QString CQuarna_Defs::GetCreateStandardSourceButtonStyleSheet() const
{
    return ImageButtonPressed(QStringLiteral(":/Create_StandardSource"), QStringLiteral("right"));
}

QString CQuarna_Defs::GetCreateAoIPListenerSourceButtonStyleSheet() const
{
    return ImageButtonPressed(QStringLiteral(":/Create_AoIPListenerSource"), QStringLiteral("right"));
}

QString CQuarna_Defs::GetCreateMonitorButtonStyleSheet() const
{
    return ImageButtonPressed(QStringLiteral(":/Create_Monitor"), QStringLiteral("right"));
}

QString CQuarna_Defs::GetCreateActionButtonStyleSheet() const
{
    return ImageButtonPressed(QStringLiteral(":/Create_Action"), QStringLiteral("right"));
}

QString CQuarna_Defs::GetNarrowValueStyleSheet() const
{
    return QStringLiteral(" qproperty-row_param_width:%1;").arg(QStringLiteral("240px"));
}

QString CQuarna_Defs::GetHomeButtonStyleSheet(const QString& qsImage) const
{
    return Tile(QStringLiteral("no"), qsImage);
}

QString CQuarna_Defs::GetMissionButtonStyleSheet(bool bCurrent, const QString& qsImage, bool bFlat) const
{
    QString qsSheet = Tile(bCurrent ? QStringLiteral("6px solid #AD4006") : QStringLiteral("no"), qsImage);
    // A flat tile does not change when pressed.
    if (bFlat)
        qsSheet.replace(QStringLiteral("background-color: #999999;"), QStringLiteral("background-color: #262626;"));
    return qsSheet;
}

QFont CQuarna_Defs::GetSplashFont() const
{
    return ArialPixelFont(36);
}

QColor CQuarna_Defs::GetSplashTextColor() const
{
    return QColor(0xFF, 0x80, 0x00);
}

void CQuarna_Defs::GetStripsBackgroundColors(QColor& background, QColor& barTrack, QColor& barFill,
                                             int& nBarHeight) const
{
    background = QColor(0x3A, 0x3A, 0x3A);
    barTrack = QColor(0x33, 0x33, 0x33);
    barFill = QColor(0xba, 0xba, 0xba);
    nBarHeight = 6;
}

QString CQuarna_Defs::GetTinyButtonStyleSheet() const
{
    return PlainButton(QStringLiteral("#3A3A3A"), QStringLiteral("#FFFFFF"), 9);
}

QString CQuarna_Defs::GetSmallButtonStyleSheet() const
{
    return PlainButton(QStringLiteral("#3A3A3A"), QStringLiteral("#FFFFFF"), 20) +
           QStringLiteral("QPushButton:disabled {     color: #4b4b4b;     background-color: #3b3b3b;}"
                          "QPushButton:checked {     background-color: #808080;}");
}

QString CQuarna_Defs::GetButtonStyleSheet16() const
{
    return PlainButton(QStringLiteral("#3A3A3A"), QStringLiteral("#FFFFFF"), 16);
}

QString CQuarna_Defs::GetHighlightButtonStyleSheet16() const
{
    return PlainButton(QStringLiteral("#808080"), QStringLiteral("#FFC05C"), 16);
}

QColor CQuarna_Defs::GetHighlightColor(bool bStrong) const
{
    return bStrong ? QColor(0xFF, 0xC0, 0x5C) : QColor(0xFF, 0x80, 0x00);
}

QColor CQuarna_Defs::GetGridColor() const
{
    return QColor(0x55, 0x55, 0x55);
}

QFont CQuarna_Defs::GetLargeFont() const
{
    return ArialPixelFont(40);
}

QFont CQuarna_Defs::GetMediumFont() const
{
    return ArialPixelFont(20);
}

QFont CQuarna_Defs::GetTinyFont() const
{
    return ArialPixelFont(8);
}

QString CQuarna_Defs::GetVolumeLabelStyleSheet(int) const
{
    return QString();
}

QString CQuarna_Defs::GetVolumeDecadeStyleSheet(int) const
{
    return QString();
}

QString CQuarna_Defs::GetVolumeUnitStyleSheet(int) const
{
    return QString();
}

QString CQuarna_Defs::GetVolumeDecimalStyleSheet() const
{
    return QString();
}

void CQuarna_Defs::GetPeeringColors(QColor& background, QColor& barTrack, QColor& barFill, int& nBarHeight) const
{
    background = QColor(0x40, 0x40, 0x40);
    barTrack = QColor(0x3A, 0x3A, 0x3A);
    barFill = QColor(Qt::white);
    nBarHeight = 6;
}

QString CQuarna_Defs::GetPeeringButtonStyleSheet() const
{
    return PeeringButton(QStringLiteral("#FFFFFF")) +
           QStringLiteral("QPushButton:checked {     border: none;     background-color: #FFFFFF;"
                          "     color: #282828;}");
}

QString CQuarna_Defs::GetPeeringModuleStyleSheet(int nInactive) const
{
    const bool bInactive = nInactive != 0;
    return QStringLiteral("QLabel {     qproperty-alignment: AlignCenter;     border-radius: 4px;%1"
                          "     background-color: #282828;     color: %2;")
               .arg(bInactive ? QStringLiteral("     border: 1px solid #808080;") : QString(),
                    bInactive ? QStringLiteral("#808080") : QStringLiteral("#FFFFFF")) +
           DefsFont(24) + QStringLiteral("     margin: 4px;}");
}

QString CQuarna_Defs::GetPeeringErrorButtonStyleSheet() const
{
    return PeeringButton(QStringLiteral("#FF0000"));
}

QString CQuarna_Defs::GetPeeringTabLabelStyleSheet() const
{
    return QStringLiteral("QLabel {     qproperty-alignment: AlignCenter;     background-color: #404040;"
                          "     color: #FFFFFF;") +
           DefsFont(24) + QStringLiteral("}");
}

QString CQuarna_Defs::GetLoadingPopUpStyleSheet() const
{
    return QStringLiteral("QLabel {     background-color: #202020;     border: 2px solid #FFFFFF;"
                          "     border-radius: 5px;") +
           DefsFont(34) + QStringLiteral("     color: #FFFFFF;}");
}

int CQuarna_Defs::GetLongPressDelay() const
{
    return 333;
}

} // namespace Quarna_Defs
