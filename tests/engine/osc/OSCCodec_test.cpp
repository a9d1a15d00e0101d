// The OSC codec: the wire form byte for byte, the strict bounds of the
// decoder, the text form that the echo is built from, and the debug texts.

#include "engine/osc/CVXOSCArena.h"
#include "engine/osc/CVXOSCBlob.h"
#include "engine/osc/CVXOSCBundle.h"
#include "engine/osc/CVXOSCFloat32.h"
#include "engine/osc/CVXOSCInt32.h"
#include "engine/osc/CVXOSCMessage.h"
#include "engine/osc/CVXOSCPacket.h"
#include "engine/osc/CVXOSCString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace oem_ui_process::music_engine;
using namespace std::string_literals;

// The strip gain message: "/music/strip/gain" ,iif 1 3 -6.5.
const std::string kGain40 = "/music/strip/gain\0\0\0"s
                            ",iif\0\0\0\0"s
                            "\x00\x00\x00\x01\x00\x00\x00\x03\xC0\xD0\x00\x00"s;

std::string Encode(const CVXOSCPacketContent& content)
{
    std::string bytes(static_cast<std::size_t>(content.GetSize()), '\x55');
    int written = -1;
    EXPECT_TRUE(content.Encode(bytes.data(), static_cast<int>(bytes.size()), &written));
    EXPECT_EQ(written, content.GetSize());
    return bytes;
}

bool Decodes(const std::string& bytes, CVXOSCPacket& packet, int* pConsumed = nullptr)
{
    int consumed = -1;
    const bool bOk = packet.Decode(bytes.data(), static_cast<int>(bytes.size()), &consumed);
    if (pConsumed)
        *pConsumed = consumed;
    return bOk;
}

bool Decodes(const std::string& bytes)
{
    CVXOSCPacket packet;
    return Decodes(bytes, packet);
}

CVXOSCMessage GainMessage()
{
    CVXOSCMessage message;
    message.SetAddress("/music/strip/gain");
    message.AddArgument(std::make_unique<CVXOSCInt32>(1));
    message.AddArgument(std::make_unique<CVXOSCInt32>(3));
    message.AddArgument(std::make_unique<CVXOSCFloat32>(-6.5f));
    return message;
}

TEST(OSCCodec, GainMessageEncodesTo40BytesAndBack)
{
    ASSERT_EQ(kGain40.size(), 40u);
    EXPECT_EQ(Encode(GainMessage()), kGain40);

    CVXOSCPacket packet;
    int consumed = 0;
    ASSERT_TRUE(Decodes(kGain40, packet, &consumed));
    EXPECT_EQ(consumed, 40);
    ASSERT_EQ(packet.GetContents().size(), 1u);
    const auto* message = dynamic_cast<const CVXOSCMessage*>(packet.GetContents()[0].get());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetRawAddress(), "/music/strip/gain");
    EXPECT_EQ(message->GetTypeTagString(), ",iif");
    EXPECT_EQ(message->ToText(), "/music/strip/gain 1 3 -6.5");
}

TEST(OSCCodec, EncodeRefusesSmallBuffers)
{
    const CVXOSCMessage message = GainMessage();
    std::string bytes(40, '\0');
    EXPECT_FALSE(message.Encode(bytes.data(), 39, nullptr));
    EXPECT_FALSE(message.Encode(nullptr, 40, nullptr));

    CVXOSCBundle bundle;
    bundle.AddElement(std::make_unique<CVXOSCMessage>(GainMessage()));
    std::string bundleBytes(static_cast<std::size_t>(bundle.GetSize()), '\0');
    EXPECT_FALSE(bundle.Encode(bundleBytes.data(), bundle.GetSize() - 1, nullptr));
}

TEST(OSCCodec, MessageWithoutTypeTagsHasNoArguments)
{
    CVXOSCPacket packet;
    ASSERT_TRUE(Decodes("/ping\0\0\0"s, packet));
    const auto* message = dynamic_cast<const CVXOSCMessage*>(packet.GetContents().at(0).get());
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->GetArguments().empty());
    // An encoded message always carries its tag string, even an empty one.
    EXPECT_EQ(Encode(*message), "/ping\0\0\0,\0\0\0"s);
}

// Datagrams that must not decode, each a fault a sender could make or an
// attacker could try: no read may leave the datagram.
TEST(OSCCodec, MalformedDatagramsFail)
{
    const std::string kCases[] = {
        ""s,
        "x"s,
        kGain40 + "\0\0\0\0"s,                                  // trailing NULs
        kGain40.substr(0, 39),                                    // cut float
        "/music/strip/gain"s,                                     // no NUL
        "/abc"s,                                                  // NUL missing
        "/ab\0"s "\0\0\0\0"s,                                   // padding then junk
        "/a\0\0,iT\0\0\0\0\1"s,                                 // 'T'
        "/a\0\0,F\0\0"s,                                         // 'F'
        "/a\0\0,N\0\0"s,                                         // 'N'
        "/a\0\0,d\0\0\0\0\0\0\0\0\0\0"s,                        // 'd'
        "/a\0\0,s\0\0abcd"s,                                     // string without NUL
        "/a\0\0,b\0\0\xff\xff\xff\xff"s,                        // negative blob count
        "/a\0\0,b\0\0\x7f\xff\xff\xff"s,                        // blob count past the end
        "/a\0\0,b\0\0\0\0\0\5abcde\0\0"s,                       // blob padding missing
        "/a\0\0,t\0\0\0\0\0\0"s,                                 // short time tag
        "/a\0\0,i"s,                                             // tag string without NUL
        "#bundle\0\0\0\0\0\0\0\0"s,                              // short time tag
        "#bundlX\0\0\0\0\0\0\0\0\1"s,                            // wrong head
        "#bundle\0\0\0\0\0\0\0\0\1\0\0\0"s,                      // element cut in its size
        "#bundle\0\0\0\0\0\0\0\0\1\0\0\0\x8x\0\0"s,              // element tag unknown
        "#bundle\0\0\0\0\0\0\0\0\0\0\0\x8/a\0\0,i\0\0"s,         // element's argument missing
    };
    for (const std::string& bytes : kCases)
        EXPECT_FALSE(Decodes(bytes)) << testing::PrintToString(bytes);
}

TEST(OSCCodec, BundleSizeAndNesting)
{
    auto inner = std::make_unique<CVXOSCBundle>();
    inner->AddElement(std::make_unique<CVXOSCMessage>(GainMessage()));
    CVXOSCBundle outer;
    outer.SetTimeTag(0x0102030405060708);
    outer.AddElement(std::make_unique<CVXOSCMessage>(GainMessage()));
    outer.AddElement(std::move(inner));
    EXPECT_EQ(outer.GetSize(), 16 + 4 + 40 + 4 + (16 + 4 + 40));

    const std::string bytes = Encode(outer);
    EXPECT_EQ(bytes.substr(0, 16), "#bundle\0\1\2\3\4\5\6\7\x08"s);
    EXPECT_EQ(bytes.substr(16, 4), "\0\0\0\x28"s);

    CVXOSCPacket packet;
    int consumed = 0;
    ASSERT_TRUE(Decodes(bytes, packet, &consumed));
    EXPECT_EQ(consumed, outer.GetSize());
    const auto* bundle = dynamic_cast<const CVXOSCBundle*>(packet.GetContents().at(0).get());
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetTimeTag().GetValue(), 0x0102030405060708);
    ASSERT_EQ(bundle->GetElements().size(), 2u);
    EXPECT_EQ(bundle->GetElements()[1]->GetTag(), '#');

    // The element's size field is not trusted: the element decodes by its
    // own content.
    std::string wrongSize = bytes;
    wrongSize.replace(16, 4, "\0\0\0\x01"s);
    EXPECT_TRUE(Decodes(wrongSize));
}

TEST(OSCCodec, BlobsOfSizeZeroAndPadded)
{
    CVXOSCMessage message;
    message.SetAddress("/b");
    message.AddArgument(std::make_unique<CVXOSCBlob>());
    message.AddArgument(std::make_unique<CVXOSCInt32>(7));
    message.AddArgument(std::make_unique<CVXOSCBlob>(std::vector<char>{'x', 'y', 'z', 'w', 'v'}));
    const std::string bytes = Encode(message);
    EXPECT_EQ(bytes, "/b\0\0,bib\0\0\0\0"s "\0\0\0\0"s "\0\0\0\x07"s "\0\0\0\x05xyzwv\0\0\0"s);

    CVXOSCPacket packet;
    ASSERT_TRUE(Decodes(bytes, packet));
    const auto* decoded = dynamic_cast<const CVXOSCMessage*>(packet.GetContents().at(0).get());
    ASSERT_NE(decoded, nullptr);
    ASSERT_EQ(decoded->GetArguments().size(), 3u);
    EXPECT_EQ(dynamic_cast<const CVXOSCInt32&>(*decoded->GetArguments()[1]).GetValue(), 7);
    EXPECT_EQ(dynamic_cast<const CVXOSCBlob&>(*decoded->GetArguments()[2]).GetValue().size(), 5u);
}

// A string-heavy message decodes to many times its size: far past the
// packet's inside room and past the block reserved from the datagram's
// size.
std::string ManyStrings()
{
    CVXOSCMessage message;
    message.SetAddress("/a/rather/long/address/for/the/arena");
    for (int k = 0; k < 400; ++k) {
        if (k % 2)
            message.AddArgument(std::make_unique<CVXOSCString>(""));
        else
            message.AddArgument(std::make_unique<CVXOSCString>("longer than a short string " + std::to_string(k)));
    }
    message.AddArgument(std::make_unique<CVXOSCBlob>(std::vector<char>(300, 'b')));
    return Encode(message);
}

std::string ManyMessages()
{
    CVXOSCBundle bundle;
    for (int k = 0; k < 50; ++k)
        bundle.AddElement(std::make_unique<CVXOSCMessage>(GainMessage()));
    return Encode(bundle);
}

// One packet decodes large and small datagrams in turn; each time its
// contents encode back to the datagram, whatever the previous one left.
TEST(OSCCodec, PacketDecodesDatagramsOfAnySizeInTurn)
{
    const std::string strings = ManyStrings();
    const std::string bundle = ManyMessages();
    const std::string* const kOrder[] = {&strings, &kGain40, &bundle, &kGain40, &strings, &bundle};
    CVXOSCPacket packet;
    for (const std::string* datagram : kOrder) {
        int consumed = 0;
        ASSERT_TRUE(Decodes(*datagram, packet, &consumed)) << datagram->size();
        EXPECT_EQ(consumed, static_cast<int>(datagram->size()));
        ASSERT_EQ(packet.GetContents().size(), 1u);
        EXPECT_EQ(Encode(*packet.GetContents()[0]), *datagram);
    }
}

// Copies of decoded messages and arguments own their texts and bytes: they
// stay whole when the packet that decoded them is gone.
TEST(OSCCodec, CopiesOutliveThePacket)
{
    CVXOSCMessage original;
    original.SetAddress("/an/address/longer/than/a/short/string");
    original.AddArgument(std::make_unique<CVXOSCString>("a string longer than a short one"));
    original.AddArgument(std::make_unique<CVXOSCString>("short"));
    original.AddArgument(std::make_unique<CVXOSCBlob>(std::vector<char>{'x', 'y', 'z'}));
    const std::string bytes = Encode(original);

    auto packet = std::make_unique<CVXOSCPacket>();
    ASSERT_TRUE(Decodes(bytes, *packet));
    const auto& decoded = dynamic_cast<const CVXOSCMessage&>(*packet->GetContents().at(0));
    const CVXOSCMessage copy(decoded);
    CVXOSCMessage assigned;
    assigned.SetAddress("/old");
    assigned = decoded;
    std::vector<std::unique_ptr<CVXOSCData>> clones;
    for (const auto& argument : decoded.GetArguments())
        clones.push_back(argument->Clone());
    packet.reset();

    EXPECT_EQ(Encode(copy), bytes);
    EXPECT_EQ(Encode(assigned), bytes);
    ASSERT_EQ(clones.size(), 3u);
    EXPECT_EQ(dynamic_cast<const CVXOSCString&>(*clones[0]).GetValue(), "a string longer than a short one");
    EXPECT_EQ(dynamic_cast<const CVXOSCString&>(*clones[1]).GetValue(), "short");
    EXPECT_EQ(std::string(dynamic_cast<const CVXOSCBlob&>(*clones[2]).GetValue().data(), 3), "xyz");

    // A copy of a string made by hand keeps its own text too, short or not.
    for (const char* text : {"short", "a string longer than a short one"}) {
        auto source = std::make_unique<CVXOSCString>(text);
        const CVXOSCString copied(*source);
        CVXOSCString assignedString;
        assignedString = *source;
        const CVXOSCString& itself = assignedString;
        assignedString = itself;
        source.reset();
        EXPECT_EQ(copied.GetValue(), text);
        EXPECT_EQ(assignedString.GetValue(), text);
    }
}

// The arena hands out aligned, separate pieces, from its inside room and
// from heap blocks, before and after a reset.
TEST(OSCCodec, ArenaPiecesAreAlignedAndSeparate)
{
    CVXOSCArena arena;
    for (const std::size_t expected : {std::size_t(0), 5 * CVXOSCArena::kInPlaceSize}) {
        arena.Reset(expected);
        std::vector<std::pair<unsigned char*, std::size_t>> pieces;
        const std::size_t kSizes[] = {1, 3, 8, 24, 100, 700, 3000, 9000};
        const std::size_t kAlignments[] = {1, 2, 8, 16, 64};
        for (int round = 0; round < 4; ++round) {
            for (const std::size_t size : kSizes) {
                const std::size_t alignment = kAlignments[pieces.size() % std::size(kAlignments)];
                auto* piece = static_cast<unsigned char*>(arena.allocate(size, alignment));
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(piece) % alignment, 0u) << size << " " << alignment;
                std::memset(piece, static_cast<int>(pieces.size()), size);
                pieces.emplace_back(piece, size);
            }
        }
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const auto [piece, size] = pieces[k];
            EXPECT_EQ(std::count(piece, piece + size, static_cast<unsigned char>(k)), static_cast<long>(size)) << k;
        }
    }
}

TEST(OSCCodec, SplitAddress)
{
    struct Case {
        const char* address;
        bool bLower;
        int count;
        std::vector<std::string> parts;
    } const kCases[] = {
        {"/music/strip/gain", true, 3, {"music", "strip", "gain"}},
        {"/MUSIC/Strip/Gain", true, 3, {"music", "strip", "gain"}},
        {"/MUSIC/Strip", false, 2, {"MUSIC", "Strip"}},
        {"/a//b/", true, 3, {"a", "", "b"}},
        {"/", true, 0, {}},
        {"music/strip", true, -1, {}},
        {"", true, -1, {}},
    };
    for (const Case& c : kCases) {
        CVXOSCMessage message;
        message.SetAddress(c.address);
        std::vector<std::string> parts{"kept"};
        EXPECT_EQ(message.SplitAddress(parts, c.bLower), c.count) << c.address;
        parts.erase(parts.begin());
        EXPECT_EQ(parts, c.parts) << c.address;
    }
}

TEST(OSCCodec, FromTextDecidesTypesByTheToken)
{
    struct Case {
        const char* text;
        bool bOk;
        const char* address;
        const char* tags;
        const char* back; // ToText afterwards
    } const kCases[] = {
        {"/music/strip/solo 1 3 1", true, "/music/strip/solo", ",iii", "/music/strip/solo 1 3 1"},
        {"/x  'a b'   2.5 -5", true, "/x", ",sfs", "/x 'a b' 2.5 -5"},
        {"/x \"q r\" -6.500000 2.", true, "/x", ",sff", "/x 'q r' -6.5 2."},
        // A string that starts with a digit comes back quoted, so that it
        // stays a string when read again.
        {"/x 1.2.3 1-2 abc", true, "/x", ",sss", "/x '1.2.3' '1-2' abc"},
        {"/x 99999999999", true, "/x", ",i", "/x 2147483647"},
        {"/x '", false, "/x", ",", "/x"},
        {"/x 1 '", false, "/x", ",i", "/x 1"},
        {"x 1", false, "", ",", ""},
        {"", false, "", ",", ""},
    };
    for (const Case& c : kCases) {
        CVXOSCMessage message;
        EXPECT_EQ(message.FromText(c.text), c.bOk) << c.text;
        EXPECT_EQ(message.GetRawAddress(), c.address) << c.text;
        EXPECT_EQ(message.GetTypeTagString(), c.tags) << c.text;
        EXPECT_EQ(message.ToText(), c.back) << c.text;
    }
}

TEST(OSCCodec, FloatTextKeepsThePoint)
{
    EXPECT_EQ(CVXOSCFloat32(2.0f).ToText(), "2.");
    EXPECT_EQ(CVXOSCFloat32(1.5f).ToText(), "1.5");
    EXPECT_EQ(CVXOSCFloat32(-0.25f).ToText(), "-0.25");
    CVXOSCMessage message;
    ASSERT_TRUE(message.FromText(("/f " + CVXOSCFloat32(2.0f).ToText()).c_str()));
    EXPECT_EQ(message.GetTypeTagString(), ",f");
    EXPECT_EQ(dynamic_cast<const CVXOSCFloat32&>(*message.GetArguments()[0]).GetValue(), 2.0f);
    EXPECT_EQ(CVXOSCString("3 ways").ToText(), "'3 ways'");
}

TEST(OSCCodec, DebugTexts)
{
    const CVXOSCMessage message = GainMessage();
    EXPECT_EQ(message.ToShortString(), "VXOSCMessage  : 40 bytes: /music/strip/gain ,iif 1 3 -6.500000 \n");
    EXPECT_EQ(message.Dump(), "//////// VXOSCMessage\n"
                              "Encoded Size   : 40\n"
                              "Address Pattern: /music/strip/gain\n"
                              "Type Tag String: ,iif\n"
                              "Arguments      : (3)\n"
                              "Int32          : 1\n"
                              "Int32          : 3\n"
                              "Float32        : -6.500000\n"
                              "VXOSCMessage ////////\n");
    CVXOSCBundle bundle;
    bundle.SetTimeTag(1);
    bundle.AddElement(std::make_unique<CVXOSCMessage>(message));
    EXPECT_EQ(bundle.ToShortString(), "VXOSCBundle   : 60 bytes / 1 elems @ TimeTag 1:\n" + message.ToShortString() +
                                          "\n");
    EXPECT_EQ(bundle.Dump(), "######## VXOSCBundle\n"
                             "Encoded Size   : 60\n"
                             "TimeTag        : 1\n\n"
                             "Content        : (1)\n"
                             "----------------------------\n"
                             "Element Size   : 40\n\n" +
                                 message.Dump() + "\nVXOSCBundle ########\n");
    EXPECT_EQ(CVXOSCString("a").ToShortString(), "'a'");
    EXPECT_EQ(CVXOSCBlob(std::vector<char>(3)).Dump(), "Blob           : 3 bytes\n");
}

} // namespace
