#include "devicelink/remote/httprtsp_reply.h"

#include <strings.h>

namespace httprtsp {

const std::string* reply::header(std::string_view name) const
{
    for (const auto& h : headers) {
        if (h.first.size() == name.size() && strncasecmp(h.first.data(), name.data(), name.size()) == 0)
            return &h.second;
    }
    return nullptr;
}

} // namespace httprtsp
