#include "devicelink/remote/zeroconf_browser_listener.h"

namespace zeroconf {

browser_listener::~browser_listener() = default;

} // namespace zeroconf
