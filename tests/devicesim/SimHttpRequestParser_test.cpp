// The simulator's request reader: where a request ends, whatever pieces its
// bytes come in.

#include "SimHttpRequestParser.h"

#include <gtest/gtest.h>

namespace {

using Result = SimHttpRequestParser::Result;

struct Case {
    const char* name;
    std::string bytes;
    Result result;
    const char* body; // of a request
};

const std::string kHead = "POST /cometd HTTP/1.1\r\nHost: 127.0.0.1\r\n";

std::vector<Case> Cases()
{
    return {
        {"no body", kHead + "\r\n", Result::Request, ""},
        {"rtsp with length", "POST /cometd RTSP/1.1\r\nContent-Length: 3\r\n\r\n[1]", Result::Request, "[1]"},
        {"length with spaces", kHead + "Content-Length:   2  \r\n\r\n[]", Result::Request, "[]"},
        {"chunked", kHead + "Transfer-Encoding: chunked\r\n\r\n2\r\n[1\r\n1\r\n]\r\n0\r\n\r\n", Result::Request,
         "[1]"},
        {"chunked, upper-case hex and coding", kHead + "Transfer-Encoding: Chunked\r\n\r\nA\r\n0123456789\r\n0\r\n\r\n",
         Result::Request, "0123456789"},
        {"chunk extensions and trailers",
         kHead + "Transfer-Encoding: chunked\r\n\r\n3;name=value ; other\r\n[1]\r\n0 ;last\r\nX-Sum: 1\r\nX-B: 2\r\n\r\n",
         Result::Request, "[1]"},
        {"empty chunked body", kHead + "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n", Result::Request, ""},

        {"duplicate length", kHead + "Content-Length: 2\r\nContent-Length: 2\r\n\r\n[]", Result::Malformed, nullptr},
        {"plus sign", kHead + "Content-Length: +2\r\n\r\n[]", Result::Malformed, nullptr},
        {"minus sign", kHead + "Content-Length: -5\r\n\r\n", Result::Malformed, nullptr},
        {"length list", kHead + "Content-Length: 2, 2\r\n\r\n[]", Result::Malformed, nullptr},
        {"empty length", kHead + "Content-Length:\r\n\r\n", Result::Malformed, nullptr},
        {"huge length", kHead + "Content-Length: 99999999999999999999999\r\n\r\n", Result::Malformed, nullptr},
        {"length beyond the limit", kHead + "Content-Length: 16777217\r\n\r\n", Result::Malformed, nullptr},
        {"length and chunked", kHead + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
         Result::Malformed, nullptr},
        {"other coding", kHead + "Transfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n", Result::Malformed, nullptr},
        {"chunked twice", kHead + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
         Result::Malformed, nullptr},
        {"chunk size not hex", kHead + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", Result::Malformed, nullptr},
        {"chunk size missing", kHead + "Transfer-Encoding: chunked\r\n\r\n;ext\r\n", Result::Malformed, nullptr},
        {"signed chunk size", kHead + "Transfer-Encoding: chunked\r\n\r\n-1\r\n", Result::Malformed, nullptr},
        {"chunk size beyond the limit", kHead + "Transfer-Encoding: chunked\r\n\r\n1000001\r\n", Result::Malformed,
         nullptr},
        {"chunk sizes overflowing",
         kHead + "Transfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFFFFFF\r\n", Result::Malformed, nullptr},
        {"chunks adding up beyond the limit",
         kHead + "Transfer-Encoding: chunked\r\n\r\nFFFFFF\r\n" + std::string(0xFFFFFF, 'x') + "\r\n2\r\n",
         Result::Malformed, nullptr},
        {"chunk data too long", kHead + "Transfer-Encoding: chunked\r\n\r\n1\r\nab\r\n0\r\n\r\n", Result::Malformed,
         nullptr},
        {"endless chunk size line",
         kHead + "Transfer-Encoding: chunked\r\n\r\n1;" + std::string(8000, 'e'), Result::Malformed, nullptr},
        {"endless head", "POST /cometd HTTP/1.1\r\nX: " + std::string(70 * 1024, 'x'), Result::Malformed, nullptr},
        {"endless trailer",
         kHead + "Transfer-Encoding: chunked\r\n\r\n0\r\nX: " + std::string(70 * 1024, 'x'), Result::Malformed,
         nullptr},
        {"request line without version", "POST /cometd\r\n\r\n", Result::Malformed, nullptr},
        {"other protocol", "POST /cometd SIP/2.0\r\n\r\n", Result::Malformed, nullptr},
        {"header without colon", kHead + "Broken\r\n\r\n", Result::Malformed, nullptr},
    };
}

// What the reader makes of the bytes when they come all at once, or split at
// every `step`-th byte.
Result Read(const std::string& bytes, std::size_t step, SimHttpRequest& request)
{
    SimHttpRequestParser parser;
    std::string error;
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        parser.Append(bytes.data() + at, std::min(step, bytes.size() - at));
        const Result result = parser.Next(request, error);
        if (result != Result::Incomplete)
            return result;
    }
    return Result::Incomplete;
}

TEST(SimHttpRequestParserTest, RequestsEndWhereTheirFramingSaysInAnyPieces)
{
    for (const Case& c : Cases()) {
        for (const std::size_t step : {c.bytes.size(), std::size_t{1}, std::size_t{7}}) {
            if (step != c.bytes.size() && c.bytes.size() > 1000000)
                continue; // in pieces it would take long under the sanitizers
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(step));
            SimHttpRequest request;
            ASSERT_EQ(Read(c.bytes, step, request), c.result);
            if (c.body) {
                EXPECT_EQ(request.body, c.body);
            }
        }
    }
}

TEST(SimHttpRequestParserTest, IncompleteRequestIsPendingAndRequestsBackToBackAreReadInTurn)
{
    SimHttpRequestParser parser;
    SimHttpRequest request;
    std::string error;
    EXPECT_FALSE(parser.Pending());
    const std::string first = kHead + "Transfer-Encoding: chunked\r\n\r\n1\r\na\r\n0\r\n\r\n";
    const std::string second = kHead + "Content-Length: 1\r\n\r\nb";
    const std::string both = first + second + "POST /cometd HTTP/1.1\r\n";
    parser.Append(both.data(), both.size());
    ASSERT_EQ(parser.Next(request, error), Result::Request);
    EXPECT_EQ(request.body, "a");
    ASSERT_EQ(parser.Next(request, error), Result::Request);
    EXPECT_EQ(request.body, "b");
    EXPECT_EQ(request.headers.back(), (std::pair<std::string, std::string>("Content-Length", "1")));
    EXPECT_EQ(parser.Next(request, error), Result::Incomplete);
    EXPECT_TRUE(parser.Pending());
    parser.Append("\r\n", 2);
    ASSERT_EQ(parser.Next(request, error), Result::Request);
    EXPECT_FALSE(parser.Pending());
}

} // namespace
