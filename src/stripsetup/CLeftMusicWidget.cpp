#include "CLeftMusicWidget.h"

#include <utility>

namespace Navigator {

CFxSidePanel* CLeftMusicWidget::CLeftMusicWidgetCreator::create(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                                                const QList<QVariant>& listArguments,
                                                                const QString& /*qsStyleSheet*/,
                                                                QWidget* pParent) const
{
    return new CLeftMusicWidget(ptrQvenDeviceIPC, listArguments, pParent);
}

CLeftMusicWidget::CLeftMusicWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent)
    : CFxSidePanel(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent)
{
    CWidgetBase::Init();
}

CLeftMusicWidget::~CLeftMusicWidget() = default;

} // namespace Navigator
