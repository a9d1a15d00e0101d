#pragma once

// The style definitions: the one place that decides the look of the user
// interface. Every getter builds and returns a new value on each call;
// nothing is cached and the object holds no data. A mission application puts
// its own look in place by subclassing and overriding.
//
// The getters are declared in the order of the class's virtual table, which
// subclasses keep and append to. Integer flags count any non-zero value as
// true. Style-sheet texts that carry "qproperty-row_param_width:" or
// "multichoice_popup_" tokens are read back by the widgets that receive them:
// the colon, the "px" suffix and the closing semicolon are part of that
// contract.

#include <QColor>
#include <QFont>
#include <QString>

#include <memory>

namespace Quarna_Defs {

class CQuarna_Defs {
public:
    // Registers the program's pictures; the destructor releases that hold.
    CQuarna_Defs();
    virtual ~CQuarna_Defs();

    CQuarna_Defs(const CQuarna_Defs&) = delete;
    CQuarna_Defs& operator=(const CQuarna_Defs&) = delete;

    // The block that a settings parameter's choice pop-up reads its look
    // from; an empty argument takes its default.
    virtual QString GetChoicesSelectorPopupStyleSheet(const QString& qsBackground, const QString& qsBorderColor) const;
    virtual QString GetVirtualKeyboardStyleSheet(const QString& qsKeyBackground, const QString& qsKeyText,
                                                 const QString& qsBorder, const QString& qsPressedBackground,
                                                 const QString& qsSpecialKeyBackground,
                                                 const QString& qsTextFieldBackground,
                                                 const QString& qsTextFieldText) const;
    virtual QString GetPressedButtonStyleSheet() const;
    virtual QString GetLightKeyboardStyleSheet() const;
    virtual QString GetDarkKeyboardStyleSheet() const;
    virtual QString GetWideValueButtonStyleSheet() const;

    // Which of the home screen's buttons exist.
    virtual bool IsHomeMissionsVisible() const;
    virtual bool IsHomePreAmpVisible() const;
    virtual bool IsHomeSettingsVisible() const;
    virtual bool IsHomeLogsVisible() const;
    virtual bool IsHomePeeringVisible() const;

    virtual QString GetFlatButtonStyleSheet(int nLight) const;
    virtual QString GetToggleButtonStyleSheet(bool bLight) const;
    virtual QString GetBuiltinMicLabelStyleSheet(bool bRounded) const;
    virtual QString GetRedToggleStyleSheet(bool bColoured) const;
    virtual QString GetGreyToggleStyleSheet(bool bRounded) const;
    virtual QString GetYellowToggleStyleSheet(bool bColoured) const;
    virtual QString GetGreyToggleStyleSheet2(bool bRounded) const;
    virtual QString GetBlueToggleStyleSheet(bool bColoured) const;
    virtual QString GetGreenToggleStyleSheet(bool bColoured) const;
    virtual QString GetOnOffButtonStyleSheet() const;
    virtual QString GetLinkButtonStyleSheet() const;
    virtual QString GetLockButtonStyleSheet() const;
    virtual QString GetCutButtonStyleSheet() const;
    virtual QString GetValueButtonStyleSheet(int nWide) const;
    virtual QString GetWhiteButtonStyleSheet() const;
    virtual QString GetLightGreenButtonStyleSheet() const;
    virtual QString GetCenteredButtonStyleSheet() const;
    virtual QString GetMultiChoiceStyleSheet(int nWidth) const;

    // Bare declarations for a widget's own style sheet, no selector.
    virtual QString GetTriggerButtonStyleSheet() const;
    virtual QString GetTriggerButtonBorderStyleSheet() const;

    virtual QString GetPlusMinusButtonStyleSheet(int nPlus) const;
    virtual QString GetGreyButtonStyleSheet() const;
    virtual QString GetDarkButtonStyleSheet() const;
    virtual QString GetLargeGreyButtonStyleSheet() const;
    virtual QString GetPresetValueStyleSheet() const;
    virtual QString GetPresetNameStyleSheet() const;
    virtual QString GetLoadButtonStyleSheet() const;
    virtual QString GetStoreButtonStyleSheet() const;
    virtual QString GetDeleteButtonStyleSheet() const;
    virtual QString GetUpArrowButtonStyleSheet() const;
    virtual QString GetDownArrowButtonStyleSheet() const;
    virtual QString GetCreateStandardSourceButtonStyleSheet() const;
    virtual QString GetCreateAoIPListenerSourceButtonStyleSheet() const;
    virtual QString GetCreateMonitorButtonStyleSheet() const;
    virtual QString GetCreateActionButtonStyleSheet() const;
    virtual QString GetNarrowValueStyleSheet() const;

    // Tiles of the home and missions screens; an empty image name gives a
    // tile without a picture.
    virtual QString GetHomeButtonStyleSheet(const QString& qsImage) const;
    virtual QString GetMissionButtonStyleSheet(bool bCurrent, const QString& qsImage, bool bFlat) const;

    virtual QFont GetSplashFont() const;
    virtual QColor GetSplashTextColor() const;
    // The strip rows paint a bar of nBarHeight along their bottom edge: the
    // track in barTrack, the filled part in barFill.
    virtual void GetStripsBackgroundColors(QColor& background, QColor& barTrack, QColor& barFill,
                                           int& nBarHeight) const;
    virtual QString GetTinyButtonStyleSheet() const;
    virtual QString GetSmallButtonStyleSheet() const;
    virtual QString GetButtonStyleSheet16() const;
    virtual QString GetHighlightButtonStyleSheet16() const;
    virtual QColor GetHighlightColor(bool bStrong) const;
    virtual QColor GetGridColor() const;
    virtual QFont GetLargeFont() const;
    virtual QFont GetMediumFont() const;
    virtual QFont GetTinyFont() const;

    // The volume read-out's labels; a mission with a palette fills them.
    virtual QString GetVolumeLabelStyleSheet(int nPaletteIndex) const;
    virtual QString GetVolumeDecadeStyleSheet(int nPaletteIndex) const;
    virtual QString GetVolumeUnitStyleSheet(int nPaletteIndex) const;
    virtual QString GetVolumeDecimalStyleSheet() const;

    virtual void GetPeeringColors(QColor& background, QColor& barTrack, QColor& barFill, int& nBarHeight) const;
    virtual QString GetPeeringButtonStyleSheet() const;
    virtual QString GetPeeringModuleStyleSheet(int nInactive) const;
    virtual QString GetPeeringErrorButtonStyleSheet() const;
    virtual QString GetPeeringTabLabelStyleSheet() const;
    virtual QString GetLoadingPopUpStyleSheet() const;

    // The two application-wide sheets: the dark standard look and the light
    // settings look. Exactly one is installed at a time; besides the stock
    // widgets' look they carry every colour, font and size of the
    // custom-painted widgets and their style holders.
    virtual QString GetStandardApplicationStyleSheet() const;
    virtual QString GetSettingsApplicationStyleSheet() const;

    // Milliseconds from a front-panel key going down to its long press; the
    // monitor's long-press buttons take the same delay.
    virtual int GetLongPressDelay() const;
};

// Arial at a pixel size, the form every font of the look takes.
QFont ArialPixelFont(int nPixelSize);

// The blocks of the rotary overlay and the firmware-update overlay, the
// first part of both application sheets.
QString GetOverlayStyleSheet();

// Puts ptrNew in g_pDefs and only then deletes the previous object, so the
// pictures stay registered throughout. Returns true.
bool CreateDefs(std::unique_ptr<CQuarna_Defs> ptrNew);

} // namespace Quarna_Defs

// The one style-definitions object of the process. Null until the main
// window creates it as its first start-up step; users call through it
// without a null test, that order being the guard. Whatever it points to at
// program exit is deleted then.
extern Quarna_Defs::CQuarna_Defs* g_pDefs;
