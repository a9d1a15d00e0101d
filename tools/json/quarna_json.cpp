// quarna-json: small JSON utilities over the program's own JSON layer.
//
//   quarna-json fmt     reads JSON on standard input, writes the compact
//                       17-digit form on standard output
//   quarna-json find FILE PATH
//                       looks the JSON path up in the file; writes the value
//                       found in compact form (exit 0) or "absent" (exit 1)

#include "json/Json.h"

#include "ResultsOutput.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

// The results' stream: standard output's descriptor, kept apart from the
// trace and the JSON layer's complaints.
std::FILE* g_results = stdout;

int Usage()
{
    std::fprintf(stderr, "usage: quarna-json fmt < input.json\n"
                         "       quarna-json find FILE PATH\n");
    return 2;
}

int Format()
{
    const std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    JsonDocument document;
    const JsonParseResult parsed = JsonParse(document, text);
    if (!parsed) {
        std::fprintf(stderr, "parse error at offset %zu: %s\n", parsed.offset, parsed.message.c_str());
        return 1;
    }
    const std::string out = JsonToString(document);
    std::fwrite(out.data(), 1, out.size(), g_results);
    std::fputc('\n', g_results);
    return 0;
}

int Find(const char* file, const char* path)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot open %s\n", file);
        return 2;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    JsonDocument document;
    const JsonParseResult parsed = JsonParse(document, text);
    if (!parsed) {
        std::fprintf(stderr, "parse error at offset %zu: %s\n", parsed.offset, parsed.message.c_str());
        return 2;
    }
    const JsonValue* found = JsonPathFind("$", &document, path);
    if (!found) {
        std::fputs("absent\n", g_results);
        return 1;
    }
    const std::string out = JsonToString(*found);
    std::fwrite(out.data(), 1, out.size(), g_results);
    std::fputc('\n', g_results);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    g_results = quarna_tools::SeparateResults();
    if (!g_results) {
        std::fprintf(stderr, "quarna-json: cannot set up standard output\n");
        return 1;
    }
    if (argc < 2)
        return Usage();
    const std::string command = argv[1];
    if (command == "fmt" && argc == 2)
        return Format();
    if (command == "find" && argc == 4)
        return Find(argv[2], argv[3]);
    return Usage();
}
