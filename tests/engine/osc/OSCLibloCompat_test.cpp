// Wire compatibility with a second OSC implementation: what this codec
// encodes, liblo decodes to the same messages, and what liblo encodes, this
// codec decodes, over a table of messages and bundles. No socket is used:
// liblo's server only dispatches bytes handed to it.

#include "engine/osc/CVXOSCBlob.h"
#include "engine/osc/CVXOSCBundle.h"
#include "engine/osc/CVXOSCFloat32.h"
#include "engine/osc/CVXOSCInt32.h"
#include "engine/osc/CVXOSCMessage.h"
#include "engine/osc/CVXOSCPacket.h"
#include "engine/osc/CVXOSCString.h"
#include "engine/osc/CVXOSCTimeTag.h"

#include "TestEnvironment.h"

#include <lo/lo.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace oem_ui_process::music_engine;

// One argument of a case, in a form both libraries can build.
struct Arg {
    char tag;
    std::int32_t i = 0;
    float f = 0.0f;
    std::string s;
    std::uint64_t t = 0;
};

Arg I(std::int32_t v) { return {'i', v, 0.0f, {}, 0}; }
Arg F(float v) { return {'f', 0, v, {}, 0}; }
Arg S(std::string v) { return {'s', 0, 0.0f, std::move(v), 0}; }
Arg B(std::string v) { return {'b', 0, 0.0f, std::move(v), 0}; }
Arg T(std::uint64_t v) { return {'t', 0, 0.0f, {}, v}; }

struct Message {
    std::string address;
    std::vector<Arg> args;
};

// A canonical text of a message, exact for every value (floats by their
// bits), so that both sides compare as text.
std::string Canonical(const std::string& address, const std::string& tags, const std::vector<std::string>& values)
{
    std::string text = address + " ," + tags;
    for (const std::string& value : values)
        text += "|" + value;
    return text;
}

std::string Hex(const void* data, std::size_t size)
{
    std::string text;
    char digits[3];
    for (std::size_t i = 0; i < size; ++i) {
        std::snprintf(digits, sizeof digits, "%02x", static_cast<const unsigned char*>(data)[i]);
        text += digits;
    }
    return text;
}

std::string FloatBits(float f)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, 4);
    return "f" + std::to_string(bits);
}

std::string Canonical(const Message& m)
{
    std::string tags;
    std::vector<std::string> values;
    for (const Arg& a : m.args) {
        tags.push_back(a.tag);
        switch (a.tag) {
        case 'i': values.push_back(std::to_string(a.i)); break;
        case 'f': values.push_back(FloatBits(a.f)); break;
        case 's': values.push_back(a.s); break;
        case 'b': values.push_back("b" + Hex(a.s.data(), a.s.size())); break;
        default: values.push_back("t" + std::to_string(a.t)); break;
        }
    }
    return Canonical(m.address, tags, values);
}

std::string Canonical(const CVXOSCMessage& m)
{
    std::vector<std::string> values;
    for (const auto& argument : m.GetArguments()) {
        switch (argument->GetTypeTag()) {
        case 'i': values.push_back(std::to_string(static_cast<const CVXOSCInt32&>(*argument).GetValue())); break;
        case 'f': values.push_back(FloatBits(static_cast<const CVXOSCFloat32&>(*argument).GetValue())); break;
        case 's': values.emplace_back(static_cast<const CVXOSCString&>(*argument).GetValue()); break;
        case 'b': {
            const auto& bytes = static_cast<const CVXOSCBlob&>(*argument).GetValue();
            values.push_back("b" + Hex(bytes.data(), bytes.size()));
            break;
        }
        default:
            values.push_back("t" + std::to_string(static_cast<std::uint64_t>(
                                       static_cast<const CVXOSCTimeTag&>(*argument).GetValue())));
        }
    }
    return Canonical(std::string(m.GetRawAddress()), m.GetTypeTagString().substr(1), values);
}

// liblo's arguments lie in its message buffer at 4-byte alignment, below
// what its union type asks for: read them by copying.
template <typename T>
T Read(const lo_arg* arg, std::size_t offset = 0)
{
    T value;
    std::memcpy(&value, reinterpret_cast<const char*>(arg) + offset, sizeof value);
    return value;
}

std::string Canonical(const char* path, const char* types, lo_arg** argv, int argc)
{
    std::vector<std::string> values;
    for (int k = 0; k < argc; ++k) {
        switch (types[k]) {
        case 'i': values.push_back(std::to_string(Read<std::int32_t>(argv[k]))); break;
        case 'f': values.push_back(FloatBits(Read<float>(argv[k]))); break;
        case 's': values.push_back(reinterpret_cast<const char*>(argv[k])); break;
        case 'b':
            values.push_back("b" + Hex(lo_blob_dataptr(reinterpret_cast<lo_blob>(argv[k])),
                                       lo_blob_datasize(reinterpret_cast<lo_blob>(argv[k]))));
            break;
        case 't':
            values.push_back("t" + std::to_string((std::uint64_t(Read<std::uint32_t>(argv[k])) << 32) |
                                                  Read<std::uint32_t>(argv[k], 4)));
            break;
        default: values.push_back("?"); break;
        }
    }
    return Canonical(path, types, values);
}

std::unique_ptr<CVXOSCMessage> Ours(const Message& m)
{
    auto message = std::make_unique<CVXOSCMessage>();
    message->SetAddress(m.address);
    for (const Arg& a : m.args) {
        switch (a.tag) {
        case 'i': message->AddArgument(std::make_unique<CVXOSCInt32>(a.i)); break;
        case 'f': message->AddArgument(std::make_unique<CVXOSCFloat32>(a.f)); break;
        case 's': message->AddArgument(std::make_unique<CVXOSCString>(a.s)); break;
        case 'b': message->AddArgument(std::make_unique<CVXOSCBlob>(std::vector<char>(a.s.begin(), a.s.end()))); break;
        default: message->AddArgument(std::make_unique<CVXOSCTimeTag>(static_cast<std::int64_t>(a.t))); break;
        }
    }
    return message;
}

lo_message Theirs(const Message& m)
{
    lo_message message = lo_message_new();
    for (const Arg& a : m.args) {
        switch (a.tag) {
        case 'i': lo_message_add_int32(message, a.i); break;
        case 'f': lo_message_add_float(message, a.f); break;
        case 's': lo_message_add_string(message, a.s.c_str()); break;
        case 'b': {
            lo_blob blob = lo_blob_new(static_cast<std::int32_t>(a.s.size()), a.s.data());
            lo_message_add_blob(message, blob);
            lo_blob_free(blob);
            break;
        }
        default: {
            lo_timetag tag{static_cast<std::uint32_t>(a.t >> 32), static_cast<std::uint32_t>(a.t)};
            lo_message_add_timetag(message, tag);
        }
        }
    }
    return message;
}

const std::vector<Message> kMessages = {
    {"/music/strip/gain", {I(1), I(3), F(-6.5f)}},
    {"/ping", {}},
    {"/music/bus/mute", {I(0), I(1)}},
    {"/x", {I(std::numeric_limits<std::int32_t>::min()), I(std::numeric_limits<std::int32_t>::max()),
            F(std::numeric_limits<float>::denorm_min()), F(-0.0f), F(std::numeric_limits<float>::infinity())}},
    {"/strings", {S(""), S("abc"), S("abcd"), S("a b c d e f g")}},
    // liblo makes no empty blob; the codec test covers those.
    {"/blobs", {B("x"), B(std::string("\0\1\2\3\4", 5)), I(7)}},
    {"/time", {T(0x0123456789abcdefull), T(1)}},
    {"/a/rather/long/address/pattern/of/many/parts", {S("x"), F(1.5f), I(-2), B("yz"), T(42)}},
};

std::string EncodeOurs(const CVXOSCPacketContent& content)
{
    std::string bytes(static_cast<std::size_t>(content.GetSize()), '\0');
    EXPECT_TRUE(content.Encode(bytes.data(), content.GetSize(), nullptr));
    return bytes;
}

TEST(OSCLibloCompat, MessagesBothWays)
{
    for (const Message& m : kMessages) {
        // Ours to liblo.
        const std::string ours = EncodeOurs(*Ours(m));
        int result = 0;
        lo_message decoded = lo_message_deserialise(const_cast<char*>(ours.data()), ours.size(), &result);
        ASSERT_NE(decoded, nullptr) << m.address << " liblo error " << result;
        EXPECT_EQ(Canonical(m.address.c_str(), lo_message_get_types(decoded), lo_message_get_argv(decoded),
                            lo_message_get_argc(decoded)),
                  Canonical(m));
        lo_message_free(decoded);

        // liblo to ours.
        lo_message theirs = Theirs(m);
        std::size_t size = 0;
        void* bytes = lo_message_serialise(theirs, m.address.c_str(), nullptr, &size);
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(std::string(static_cast<char*>(bytes), size), ours) << m.address;
        CVXOSCPacket packet;
        int consumed = 0;
        ASSERT_TRUE(packet.Decode(static_cast<char*>(bytes), static_cast<int>(size), &consumed)) << m.address;
        EXPECT_EQ(consumed, static_cast<int>(size));
        EXPECT_EQ(Canonical(dynamic_cast<const CVXOSCMessage&>(*packet.GetContents().at(0))), Canonical(m));
        std::free(bytes);
        lo_message_free(theirs);
    }
}

// liblo hands a bundle's messages to its method handlers in order; they are
// collected as canonical texts.
int Collect(const char* path, const char* types, lo_arg** argv, int argc, lo_message, void* user)
{
    static_cast<std::vector<std::string>*>(user)->push_back(Canonical(path, types, argv, argc));
    return 0;
}

void Flatten(const CVXOSCBundle& bundle, std::vector<std::string>& texts)
{
    for (const auto& element : bundle.GetElements()) {
        if (element->GetTag() == '/')
            texts.push_back(Canonical(static_cast<const CVXOSCMessage&>(*element)));
        else
            Flatten(static_cast<const CVXOSCBundle&>(*element), texts);
    }
}

TEST(OSCLibloCompat, BundlesBothWays)
{
    // A local socket in the test's own folder: liblo's server needs one,
    // nothing is sent through it.
    const std::string socketPath = quarna_test::TestHome() + "/liblo.sock";
    lo_server server = lo_server_new_with_proto(socketPath.c_str(), LO_UNIX, nullptr);
    ASSERT_NE(server, nullptr);
    std::vector<std::string> received;
    lo_server_add_method(server, nullptr, nullptr, Collect, &received);

    // Each bundle holds the messages from `first` on, the last ones in a
    // nested bundle when `nested`.
    for (std::size_t first = 0; first < kMessages.size(); ++first) {
        for (const bool nested : {false, true}) {
            const std::size_t split = nested ? (first + kMessages.size()) / 2 : kMessages.size();
            std::vector<std::string> expected;
            const lo_timetag time{0x01020304, 0x05060708};

            CVXOSCBundle ours;
            ours.SetTimeTag(0x0102030405060708);
            lo_bundle theirs = lo_bundle_new(time);
            auto innerOurs = std::make_unique<CVXOSCBundle>();
            innerOurs->SetTimeTag(0x0102030405060708);
            lo_bundle innerTheirs = lo_bundle_new(time);
            for (std::size_t k = first; k < kMessages.size(); ++k) {
                expected.push_back(Canonical(kMessages[k]));
                if (k < split) {
                    ours.AddElement(Ours(kMessages[k]));
                    lo_bundle_add_message(theirs, kMessages[k].address.c_str(), Theirs(kMessages[k]));
                } else {
                    innerOurs->AddElement(Ours(kMessages[k]));
                    lo_bundle_add_message(innerTheirs, kMessages[k].address.c_str(), Theirs(kMessages[k]));
                }
            }
            if (nested) {
                ours.AddElement(std::move(innerOurs));
                lo_bundle_add_bundle(theirs, innerTheirs);
            } else {
                lo_bundle_free_recursive(innerTheirs);
            }

            // Ours to liblo.
            const std::string ourBytes = EncodeOurs(ours);
            received.clear();
            EXPECT_GE(lo_server_dispatch_data(server, const_cast<char*>(ourBytes.data()), ourBytes.size()), 0);
            EXPECT_EQ(received, expected) << "from " << first << (nested ? " nested" : "");

            // liblo to ours.
            std::size_t size = 0;
            void* bytes = lo_bundle_serialise(theirs, nullptr, &size);
            ASSERT_NE(bytes, nullptr);
            EXPECT_EQ(std::string(static_cast<char*>(bytes), size), ourBytes);
            CVXOSCPacket packet;
            ASSERT_TRUE(packet.Decode(static_cast<char*>(bytes), static_cast<int>(size), nullptr));
            std::vector<std::string> decoded;
            Flatten(dynamic_cast<const CVXOSCBundle&>(*packet.GetContents().at(0)), decoded);
            EXPECT_EQ(decoded, expected);
            std::free(bytes);
            lo_bundle_free_recursive(theirs);
        }
    }
    lo_server_free(server);
}

} // namespace
