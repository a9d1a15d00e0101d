#pragma once

// The base of the two side panels beside the EQ, dynamics and reverb
// screens: the signals and slots through which a panel and its hosting FX
// screen (CFxHostScreen) talk, and the edited block as the panels read it
// from the host's argument list. The panels live in a higher layer and are
// made through CCustomWidgetCreator; the host knows only this base.

#include "shell/CWidgetBase.h"
#include "shell/CWidgetInfo.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QVariant>

namespace Navigator {

class CFxSidePanel : public CWidgetBase {
    Q_OBJECT

public:
    enum EBlockKind : int {
        kBlockEq = 0,
        kBlockDynamics = 1,
        kBlockReverb = 2,
        kBlockOther = 4,
    };

    // Takes the block path from the argument list (FxScreenJumpArgs).
    CFxSidePanel(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent);
    ~CFxSidePanel() override;

    // The kind of block a path ends in: the first occurrence of "eq", else
    // of "dynamics", else of "reverb" counts only when it ends the path, so
    // a word met earlier in the path does not match.
    static EBlockKind BlockKind(const QString& qsBlockPath);

    // Built by an FX screen from the whole configuration, the panel takes
    // that configuration; otherwise it reads its own as every screen does.
    bool WakeUp() override;

    const QString& GetBlockPath() const { return m_qsBlockPath; }
    EBlockKind GetBlockKind() const { return m_eBlockKind; }

signals:
    void signalPresetsPopUpOpened(bool bOpened);
    // Spelt so: the hosts' connections and other peers name them this way.
    void singalShowTrimControl(bool bShow);
    void singalShowVolumeOverlay(bool bShow);
    void signalNavigator_Jump(CWidgetInfo NavigationInfo);

public slots:
    // The host's theme and EQ geometry; the panels accept them and change
    // nothing.
    virtual void slotColorsUpdate(QColor colorBackground, QColor colorText);
    virtual void slotEqCurvePosUpdate(QRect qrEqCurveArea);
    virtual void slotBandCountUpdate(unsigned uBandsCount, unsigned uReservedBandCount);
    virtual void slotClosePresetsPopUp();
    // The host asks for its block to be switched on.
    virtual void slotInitRequest();

protected:
    // For the right panel's constructor: connects the two display signals
    // to the hosting FX screen (the Qt parent) and its init request to
    // slotInitRequest, then tells the host once that it shows neither its
    // trim nor the volume overlay. Without an FX screen as parent nothing
    // is connected or sent.
    void AttachDisplayToHost();

private:
    QString m_qsBlockPath;
    EBlockKind m_eBlockKind;
};

} // namespace Navigator
