#include "devicelink/remote/httprtsp_request_handler_base.h"

namespace httprtsp {

request_handler_base::~request_handler_base() = default;

} // namespace httprtsp
