#include "CRightMusicWidget.h"

#include <utility>

namespace Navigator {

CFxSidePanel* CRightMusicWidget::CRightMusicWidgetCreator::create(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                                                  const QList<QVariant>& listArguments,
                                                                  const QString& /*qsStyleSheet*/,
                                                                  QWidget* pParent) const
{
    return new CRightMusicWidget(ptrQvenDeviceIPC, listArguments, pParent);
}

CRightMusicWidget::CRightMusicWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent)
    : CFxSidePanel(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent)
{
    setMinimumHeight(kMinimumHeight);
    AttachDisplayToHost();
    CWidgetBase::Init();
}

CRightMusicWidget::~CRightMusicWidget() = default;

} // namespace Navigator
