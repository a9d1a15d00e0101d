#include "devicelink/remote/zeroconf_browser.h"

namespace zeroconf {

browser::~browser() = default;

} // namespace zeroconf
