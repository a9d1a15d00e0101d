#include "CFxSidePanel.h"

#include "CFxHostScreen.h"
#include "FxScreenJumpArgs.h"

#include <utility>

namespace Navigator {

namespace {

bool FirstOccurrenceEnds(const QString& qsPath, const QString& qsWord)
{
    const int iAt = qsPath.indexOf(qsWord);
    return iAt >= 0 && iAt + qsWord.size() == qsPath.size();
}

} // namespace

CFxSidePanel::CFxSidePanel(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent)
    : CWidgetBase(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent),
      m_qsBlockPath(FxScreenJumpArgs(GetArguments()).BlockPath()), m_eBlockKind(BlockKind(m_qsBlockPath))
{
}

CFxSidePanel::~CFxSidePanel() = default;

CFxSidePanel::EBlockKind CFxSidePanel::BlockKind(const QString& qsBlockPath)
{
    if (FirstOccurrenceEnds(qsBlockPath, QStringLiteral("eq")))
        return kBlockEq;
    if (FirstOccurrenceEnds(qsBlockPath, QStringLiteral("dynamics")))
        return kBlockDynamics;
    if (FirstOccurrenceEnds(qsBlockPath, QStringLiteral("reverb")))
        return kBlockReverb;
    return kBlockOther;
}

bool CFxSidePanel::WakeUp()
{
    const auto* pHost = qobject_cast<const CFxHostScreen*>(parentWidget());
    const JsonDocument* pConfiguration = pHost ? pHost->HandedConfiguration() : nullptr;
    return pConfiguration ? WakeUpFrom(*pConfiguration) : CWidgetBase::WakeUp();
}

void CFxSidePanel::slotColorsUpdate(QColor, QColor) {}

void CFxSidePanel::slotEqCurvePosUpdate(QRect) {}

void CFxSidePanel::slotBandCountUpdate(unsigned, unsigned) {}

void CFxSidePanel::slotClosePresetsPopUp() {}

void CFxSidePanel::slotInitRequest() {}

void CFxSidePanel::AttachDisplayToHost()
{
    auto* pHost = qobject_cast<CFxHostScreen*>(parentWidget());
    if (!pHost)
        return;
    connect(this, &CFxSidePanel::singalShowTrimControl, pHost, &CFxHostScreen::slotShowTrimControl);
    connect(this, &CFxSidePanel::singalShowVolumeOverlay, pHost, &CFxHostScreen::slotShowVolumeOverlay);
    connect(pHost, &CFxHostScreen::signalInitRequest, this, &CFxSidePanel::slotInitRequest);
    emit singalShowTrimControl(false);
    emit singalShowVolumeOverlay(false);
}

} // namespace Navigator
