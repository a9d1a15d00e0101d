#include "json/JsonPathForms.h"

#include <charconv>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

SPathNumberMatch PathSearchNumber(std::string_view path, std::string_view prefix, std::string_view suffix)
{
    SPathNumberMatch match;
    for (std::size_t start = path.find(prefix); start != std::string_view::npos;
         start = path.find(prefix, start + 1)) {
        const std::size_t first = start + prefix.size();
        std::size_t end = first;
        while (end < path.size() && IsDigit(path[end]))
            ++end;
        // The digits are greedy and no suffix in use begins with a digit, so
        // a start either matches with all its digits or not at all.
        if (end == first || path.substr(end, suffix.size()) != suffix)
            continue;
        match.found = true;
        match.position = start;
        match.length = end + suffix.size() - start;
        match.digits = path.substr(first, end - first);
        break;
    }
    return match;
}

bool PathParseDecimal(std::string_view digits, std::int32_t& out)
{
    if (digits.empty())
        return false;
    for (char c : digits) {
        if (!IsDigit(c))
            return false;
    }
    std::int32_t value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, 10);
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size())
        return false;
    out = value;
    return true;
}

std::string PathWithIdFilter(std::string_view base, std::int32_t id)
{
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, id);
    std::string path;
    path.reserve(base.size() + kIdFilterOpen.size() + 12 + kIdFilterClose.size());
    path.append(base);
    path.append(kIdFilterOpen);
    path.append(digits, result.ptr);
    path.append(kIdFilterClose);
    return path;
}
