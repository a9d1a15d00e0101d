#include "screens/CQuarna_MasterVolumeWidgetBase.h"

namespace Monitoring_Helpers {

CQuarna_MasterVolumeWidgetBase::CQuarna_MasterVolumeWidgetBase(QWidget* parent)
    : QWidget(parent)
{
}

CQuarna_MasterVolumeWidgetBase::~CQuarna_MasterVolumeWidgetBase() = default;

} // namespace Monitoring_Helpers
