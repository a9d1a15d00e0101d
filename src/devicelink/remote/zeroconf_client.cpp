#include "devicelink/remote/zeroconf_client.h"

namespace zeroconf {

client::~client() = default;

} // namespace zeroconf
