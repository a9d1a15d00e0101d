#pragma once

// Equality of two documents for the fuzz targets' round trips. The library's
// own operator== looks members up by name, so an object with a repeated name
// (legal JSON, kept as read) would not equal itself; here members compare in
// order. A failed check aborts, which libFuzzer reports with its input.

#include "json/RapidJson.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

inline bool FuzzJsonSame(const JsonValue& a, const JsonValue& b)
{
    if (a.GetType() != b.GetType())
        return false;
    if (a.IsObject()) {
        if (a.MemberCount() != b.MemberCount())
            return false;
        for (auto x = a.MemberBegin(), y = b.MemberBegin(); x != a.MemberEnd(); ++x, ++y) {
            if (!FuzzJsonSame(x->name, y->name) || !FuzzJsonSame(x->value, y->value))
                return false;
        }
        return true;
    }
    if (a.IsArray()) {
        if (a.Size() != b.Size())
            return false;
        for (rapidjson::SizeType i = 0; i < a.Size(); ++i) {
            if (!FuzzJsonSame(a[i], b[i]))
                return false;
        }
        return true;
    }
    if (a.IsString())
        return std::string_view(a.GetString(), a.GetStringLength()) ==
               std::string_view(b.GetString(), b.GetStringLength());
    // Numbers: the same kind (int, unsigned, 64-bit, double) and value.
    return a == b;
}

inline void FuzzCheck(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}
