#pragma once

// The music mission's look: some of the base answers replaced (home
// buttons, toggles, long-press delay, the volume read-out) and the button
// styles of the music screens appended, coloured from one 12-colour
// palette. px arguments are font sizes in pixels; an empty colour argument
// takes #000000 where a getter says so.

#include "shell/CQuarna_Defs.h"

namespace Quarna_Defs {

class CQuarnaMusic_Defs : public CQuarna_Defs {
public:
    bool IsHomePreAmpVisible() const override;
    bool IsHomePeeringVisible() const override;
    QString GetFlatButtonStyleSheet(int nLight) const override;
    QString GetToggleButtonStyleSheet(bool bLight) const override;
    QString GetRedToggleStyleSheet(bool bColoured) const override;
    QString GetGreyToggleStyleSheet(bool bRounded) const override;
    QString GetYellowToggleStyleSheet(bool bColoured) const override;
    QString GetBlueToggleStyleSheet(bool bColoured) const override;
    QString GetGreenToggleStyleSheet(bool bColoured) const override;
    QString GetVolumeLabelStyleSheet(int nPaletteIndex) const override;
    QString GetVolumeDecadeStyleSheet(int nPaletteIndex) const override;
    QString GetVolumeUnitStyleSheet(int nPaletteIndex) const override;
    QString GetVolumeDecimalStyleSheet() const override;
    int GetLongPressDelay() const override;

    // A cell of the I/O meters; colour indexes outside the palette leave
    // the text white and the checked background grey.
    virtual QString GetMeterLabelStyleSheet(int nPx, int nOnStateColorIndex, bool bPressedLook,
                                            int nTextColorIndex) const;
    virtual QString GetBorderedButtonStyleSheet(int nPx, const QString& qsBackground) const;
    virtual QString GetCheckedColorsStyleSheet(int nPx, const QString& qsBackground, const QString& qsUnused,
                                               const QString& qsCheckedBackground,
                                               const QString& qsCheckedText) const;
    virtual QString GetRefButtonStyleSheet(int nPx) const;
    virtual QString GetWhiteCheckedBorderStyleSheet(int nPx, const QString& qsBackground) const;
    virtual QString GetDimButtonStyleSheet(int nPx) const;
    virtual QString GetTalkButtonStyleSheet(int nPx) const;
    virtual QString GetEqOnButtonStyleSheet(int nPx) const;
    virtual QString GetDynOnButtonStyleSheet(int nPx) const;
    virtual QString GetRevOnButtonStyleSheet(int nPx) const;
    virtual QString GetMonoButtonStyleSheet(int nPx) const;
    virtual QString GetCueToMonitorButtonStyleSheet(int nPx) const;
    virtual QString GetSoloClearButtonStyleSheet(int nPx) const;
    virtual QString GetMenuButtonStyleSheet(int nPx) const;
    virtual QString GetBorderedToggleStyleSheet(int nPx) const;
    virtual QString GetStripMonitorToCueStyleSheet(int nPx) const;
    virtual QString GetStripSetButtonStyleSheet(const QString& qsBackground, int nPx) const;
    virtual QString GetStripCueToMonitorStyleSheet(int nPx) const;
    virtual QString GetStripSoloStyleSheet(int nPx) const;
    virtual QString GetStripMuteStyleSheet(int nPx, const QString& qsBackground) const;
    virtual QString GetStripTalkStyleSheet(int nPx) const;
    virtual QString GetStripPresetStyleSheet(const QString& qsBackground, int nPx) const;
    virtual QString GetStripIsolateStyleSheet(int nPx) const;
    virtual QString GetStripSoloLargeStyleSheet(int nPx, const QString& qsBackground) const;
    virtual QString GetStripMuteLargeStyleSheet(int nPx, const QString& qsBackground) const;
    virtual QString GetStripButtonStyleSheet(int nPx, const QString& qsColor) const;
    virtual QString GetStripFlatButtonStyleSheet(int nPx, const QString& qsColor) const;
    virtual QString GetStripBorderColor() const;
    virtual QString GetStripsSetupDisableStyleSheet(int nPx) const;
    virtual QString GetStripsSetupEnableStyleSheet(int nPx) const;
    virtual QString GetStripsSetupMoveStyleSheet(int nPx) const;
    virtual QString GetStripsSetupCheckedStyleSheet(int nPx) const;

    // A checked rule in the palette colour, grey outside the palette.
    QString GetPaletteCheckedStyleSheet(int nIndex) const;
    // The small button with its text in the palette colour.
    QString GetPaletteButtonStyleSheet(int nIndex) const;

    // "#" and six lower-case hex digits of a palette entry's screen colour;
    // empty outside 0..11 (negative indexes included).
    static QString PaletteColorName(int nIndex);
};

} // namespace Quarna_Defs
