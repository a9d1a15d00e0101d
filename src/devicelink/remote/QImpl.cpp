#include "devicelink/remote/QImpl.h"

namespace oem_ui_process {

QImpl::QImpl() = default;

QImpl::~QImpl() = default;

} // namespace oem_ui_process
