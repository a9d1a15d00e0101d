// The transport's message reader and request writer, without a network.

#include "devicelink/remote/httprtsp_message_reader.h"
#include "devicelink/remote/httprtsp_request.h"

#include <gtest/gtest.h>

namespace {

using httprtsp::message_reader;
using State = message_reader::state;

struct ReaderCase {
    const char* name;
    std::string bytes;
    State expected;
    const char* body; // for complete replies
};

TEST(RemoteHttpReader, ReadsRepliesOfEitherProtocolAndRefusesMalformedOnes)
{
    const ReaderCase cases[] = {
        {"http", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n[]", State::reply_complete, "[]"},
        {"rtsp", "RTSP/1.0 200 OK\r\nCSeq: 1\r\nContent-Length: 3\r\n\r\n[1]", State::reply_complete, "[1]"},
        {"bare line feeds", "RTSP/1.1 200 OK\nContent-Length: 2\n\n{}", State::reply_complete, "{}"},
        {"no reason", "HTTP/1.0 204\r\n\r\n", State::reply_complete, ""},
        {"header case", "HTTP/1.1 200 OK\r\ncontent-length:  4 \r\n\r\ntrue", State::reply_complete, "true"},
        {"incomplete body", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n[1,", State::need_more, ""},
        {"other protocol", "SIP/2.0 200 OK\r\nContent-Length: 0\r\n\r\n", State::failed, ""},
        {"version 2", "HTTP/2.0 200 OK\r\nContent-Length: 0\r\n\r\n", State::failed, ""},
        {"garbage", "HELLO THERE\r\n\r\n", State::failed, ""},
        {"status letters", "HTTP/1.1 2x0 OK\r\n\r\n", State::failed, ""},
        {"length letters", "HTTP/1.1 200 OK\r\nContent-Length: 12a\r\n\r\n", State::failed, ""},
        {"length conflict", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", State::failed, ""},
        {"length too large", "HTTP/1.1 200 OK\r\nContent-Length: 16777217\r\n\r\n", State::failed, ""},
        {"length overflow", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999999\r\n\r\n", State::failed,
         ""},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n[]\r\n0\r\n\r\n", State::failed, ""},
        {"header without colon", "HTTP/1.1 200 OK\r\nBroken\r\n\r\n", State::failed, ""},
        {"folded header", "HTTP/1.1 200 OK\r\nA: b\r\n c\r\n\r\n", State::failed, ""},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        message_reader whole;
        EXPECT_EQ(whole.feed(c.bytes.data(), c.bytes.size()), c.expected) << whole.error();
        if (c.expected == State::reply_complete) {
            EXPECT_EQ(whole.get_reply().body, c.body);
        }
        // Byte by byte gives the same answer.
        message_reader split;
        State state = State::need_more;
        for (char ch : c.bytes) {
            state = split.feed(&ch, 1);
            if (state != State::need_more)
                break;
        }
        EXPECT_EQ(state, c.expected);
    }
}

TEST(RemoteHttpReader, SizesAreBounded)
{
    // A declared length beyond the cap fails before any body byte arrives.
    message_reader declared(64, 100);
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 101\r\n\r\n";
    EXPECT_EQ(declared.feed(head.data(), head.size()), State::failed);

    // A head that does not end within the cap.
    message_reader longHead(64, 100);
    const std::string status = "HTTP/1.1 200 OK\r\nX: " + std::string(70, 'x');
    EXPECT_EQ(longHead.feed(status.data(), status.size()), State::failed);

    // A body that runs to the end of the connection, within and beyond the cap.
    message_reader toClose(64, 10);
    const std::string open = "HTTP/1.0 200 OK\r\n\r\n0123456789";
    EXPECT_EQ(toClose.feed(open.data(), open.size()), State::need_more);
    EXPECT_EQ(toClose.finish(), State::reply_complete);
    EXPECT_EQ(toClose.get_reply().body, "0123456789");
    EXPECT_TRUE(toClose.read_to_close());
    message_reader tooLong(64, 10);
    EXPECT_EQ(tooLong.feed(open.data(), open.size()), State::need_more);
    EXPECT_EQ(tooLong.feed("x", 1), State::failed);

    // A connection that ends inside a body.
    message_reader cut;
    const std::string partial = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n[1";
    EXPECT_EQ(cut.feed(partial.data(), partial.size()), State::need_more);
    EXPECT_EQ(cut.finish(), State::failed);
}

TEST(RemoteHttpReader, PeerRequestThenReplyAndLeftoverBytes)
{
    message_reader reader;
    const std::string bytes = "ANNOUNCE rtsp://h/ RTSP/1.0\r\nCSeq: 1\r\nContent-Length: 2\r\n\r\nabHTTP/1.1 200 OK\r\n"
                              "Content-Length: 2\r\n\r\n[]extra";
    EXPECT_EQ(reader.feed(bytes.data(), bytes.size()), State::request_complete);
    EXPECT_EQ(reader.get_request().method, "ANNOUNCE");
    EXPECT_EQ(reader.get_request().uri, "rtsp://h/");
    EXPECT_EQ(reader.get_request().body, "ab");
    EXPECT_EQ(reader.next(), State::reply_complete);
    EXPECT_EQ(reader.get_reply().body, "[]");
    EXPECT_TRUE(reader.has_leftover());
}

TEST(RemoteHttpReader, RequestWireForm)
{
    httprtsp::request rtsp("POST", "/cometd", "RTSP/1.1");
    rtsp.add_header("Content-Type", "application/json;charset=UTF8");
    rtsp.add_header("Connection", "Keep-Alive");
    rtsp.body = "[{}]";
    EXPECT_EQ(rtsp.to_wire("127.0.0.1:80"), "POST /cometd RTSP/1.1\r\nConnection: Keep-Alive\r\n"
                                            "Content-Type: application/json;charset=UTF8\r\nConnection: Keep-Alive\r\n"
                                            "Content-Length: 4\r\n\r\n[{}]");
    httprtsp::request http("POST", "/cometd", "HTTP/1.1");
    EXPECT_EQ(http.to_wire("127.0.0.1:80"), "POST /cometd HTTP/1.1\r\nHost: 127.0.0.1:80\r\nContent-Length: 0\r\n\r\n");
}

} // namespace
