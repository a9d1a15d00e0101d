// The collection frame shared by every element kind: Add and RemoveAll with
// their records and traces, the update forms and the path matcher beneath
// them. A probe element records what reaches it.

#include "mixer/CMixerCollection.h"
#include "mixer/CMixerElement.h"
#include "mixer/MixerPath.h"

#include "json/Json.h"

#include "StdoutCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;
using testing::Not;

namespace mixer = oem_ui_process::music_engine;
using mixer::CChangeSet;

using Ids = std::vector<std::uint32_t>;

struct Arrival {
    int id;
    std::string path;
    std::string value;
    bool bStorage;
};

class CProbe : public mixer::CMixerElement {
public:
    CProbe(std::string path, std::int32_t id, std::weak_ptr<mixer::CMixer> mixer, std::vector<Arrival>* arrivals,
           std::vector<int>* detached)
        : CMixerElement(std::move(path), id, std::move(mixer)), m_arrivals(arrivals), m_detached(detached)
    {
    }

    void Detach() override { m_detached->push_back(GetId()); }

    void ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const
    {
        JsonAddIntMember(object, "id", GetId(), allocator);
        JsonAddBoolMember(object, "storage", bStorage, allocator);
    }

    void UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value, const SharedJsonDocument&,
                      CChangeSet&)
    {
        m_arrivals->push_back({GetId(), std::string(path), JsonToString(value), bStorage});
    }

private:
    std::vector<Arrival>* m_arrivals;
    std::vector<int>* m_detached;
};

const mixer::CMixerCollectionBase::SDescription kProbeDescription = {
    mixer::EMCK_output_added, mixer::EMCK_output_removed, mixer::EMCK_outputs_changed, "Unable to create probe\n",
    "Probe"};

// The records outlive the collection: destroying it detaches every probe.
struct ProbeRecords {
    std::vector<Arrival> arrivals;
    std::vector<int> detached;
};

class CProbes : public mixer::CMixerCollection<CProbe> {
public:
    explicit CProbes(ProbeRecords& records)
        : CMixerCollection<CProbe>("$.m.probes", nullptr, kProbeDescription), m_records(records)
    {
    }

    std::shared_ptr<CProbe> Add(std::int32_t id, CChangeSet& changes)
    {
        return AddElement(id, changes, &m_records.arrivals, &m_records.detached);
    }

private:
    ProbeRecords& m_records;
};

SharedJsonDocument Parse(const char* text)
{
    SharedJsonDocument document = NewJsonDocument();
    EXPECT_TRUE(JsonParse(*document, text)) << text;
    return document;
}

class MixerCollection : public testing::Test {
protected:
    // Probes 10, 20, 1000 and 3, in this order.
    void SetUp() override
    {
        for (int id : {10, 20, 1000, 3})
            ASSERT_TRUE(probes.Add(id, changes));
    }

    std::vector<Arrival> Update(const char* path, const char* value, bool bStorage = false)
    {
        records.arrivals.clear();
        probes.UpdateByPath(bStorage, path, *Parse(value), nullptr, changes);
        return records.arrivals;
    }

    ProbeRecords records;
    CProbes probes{records};
    CChangeSet changes;
};

TEST_F(MixerCollection, AddGivesPathAndRecordsChangedThenAdded)
{
    EXPECT_EQ(probes.Find(1000)->GetPath(), "$.m.probes[?(@.id==1000)][0]");
    EXPECT_EQ(probes.GetCount(), 4u);
    EXPECT_EQ(probes.GetAt(3)->GetId(), 3);
    EXPECT_EQ(probes.GetAt(4), nullptr);
    EXPECT_EQ(probes.Find(99), nullptr);
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_outputs_changed), (Ids{4294967295u})) << "-1 once for four Adds";
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_output_added), (Ids{10, 20, 1000, 3}));
}

TEST_F(MixerCollection, AddRefusesNegativeAndPresentIds)
{
    CChangeSet fresh;
    quarna_test::StdoutCapture capture;
    EXPECT_EQ(probes.Add(-1, fresh), nullptr);
    EXPECT_EQ(probes.Add(20, fresh), nullptr);
    const std::string text = capture.Text();
    EXPECT_THAT(text, HasSubstr("Invalid ID"));
    EXPECT_THAT(text, HasSubstr("ID already present"));
    EXPECT_TRUE(fresh.IsEmpty());
    EXPECT_EQ(probes.GetCount(), 4u);
    EXPECT_EQ(probes.GetAt(1)->GetId(), 20) << "the first one stays in place";
}

TEST_F(MixerCollection, RemoveAllDetachesRecordsAndEmpties)
{
    CChangeSet removal;
    EXPECT_TRUE(probes.RemoveAll(removal));
    EXPECT_EQ(records.detached, (std::vector<int>{10, 20, 1000, 3}));
    EXPECT_EQ(removal.GetChanged(mixer::EMCK_output_removed), (Ids{10, 20, 1000, 3}));
    EXPECT_EQ(removal.GetChanged(mixer::EMCK_outputs_changed), (Ids{1}));
    EXPECT_EQ(probes.GetCount(), 0u);

    CChangeSet empty;
    EXPECT_FALSE(probes.RemoveAll(empty));
    EXPECT_EQ(empty.GetChanged(mixer::EMCK_outputs_changed), (Ids{0}));
    EXPECT_TRUE(empty.GetChanged(mixer::EMCK_output_removed).empty());
}

TEST_F(MixerCollection, ElementPathFormsReachTheirElement)
{
    struct Case {
        const char* path;
        int id;             // -1: nothing arrives
        const char* rest;
    };
    const Case cases[] = {
        {"[?(@.id==1000)][0]", 1000, ""},
        {"[?(@.id==1000)][0].eq", 1000, "eq"},
        {"[?(@.id==3)][0].collapsed_on_bus[2]", 3, "collapsed_on_bus[2]"},
        {"[?(@.id==03)][0]", 3, ""},                   // decimal digits, leading zero and all
        {"[?(@.id==99)][0]", -1, ""},                  // no such id
        {"[?(@.id==99999999999)][0].x", -1, ""},       // too large: names no element
        {"[?(@.id==2147483648)][0]", -1, ""},
        {"[3]", 3, ""},                                // the fourth probe
        {"[0].name", 10, "name"},
        {"[4]", -1, ""},
        {"[99999999999999999999]", -1, ""},
        {"name", -1, ""},
        {"[?(@.id==-1)][0]", 10, "@.id==-1)][0]"},    // no filter of digits: its "[0]" is an index
        {"[?(@.id=='3')][0]", 10, "@.id=='3')][0]"},
        {"x[?(@.id==20)][0]", 20, "]"},                 // cut by length from the start
    };
    for (const Case& c : cases) {
        const std::vector<Arrival> arrivals = Update(c.path, "{\"a\":1}");
        if (c.id < 0) {
            EXPECT_TRUE(arrivals.empty()) << c.path;
            continue;
        }
        ASSERT_EQ(arrivals.size(), 1u) << c.path;
        EXPECT_EQ(arrivals[0].id, c.id) << c.path;
        EXPECT_EQ(arrivals[0].path, c.rest) << c.path;
        EXPECT_EQ(arrivals[0].value, "{\"a\":1}") << c.path;
    }
}

TEST_F(MixerCollection, ArrayFormReachesEachEntryInOrder)
{
    quarna_test::StdoutCapture capture;
    const std::vector<Arrival> arrivals =
        Update("", R"([{"id":20,"n":1},{"id":99},{"id":1000,"n":2},{"n":3}])", true);
    const std::string text = capture.Text();
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(arrivals[0].id, 20);
    EXPECT_EQ(arrivals[0].value, R"({"id":20,"n":1})");
    EXPECT_TRUE(arrivals[0].bStorage);
    EXPECT_EQ(arrivals[0].path, "");
    EXPECT_EQ(arrivals[1].id, 1000) << "a missing element does not stop the others";
    EXPECT_THAT(text, HasSubstr("Probe(id=99) doesn't exist"));
    // An entry without "id" reads id 0, which no probe has.
    EXPECT_THAT(text, HasSubstr("rapidJson: member id not found; please fix it!"));
    EXPECT_THAT(text, HasSubstr("Probe(id=0) doesn't exist"));
}

TEST_F(MixerCollection, EmptyPathWantsAnArray)
{
    quarna_test::StdoutCapture capture;
    EXPECT_TRUE(Update("", R"({"id":10})").empty());
    EXPECT_THAT(capture.Text(), HasSubstr("jsConfig must be an array"));
}

// An array can list each element once: a longer one is no valid write, and
// walking it whole let one write of a million entries hold the engine for
// minutes, tracing every entry. It is cut to as many entries as there are
// elements, walked quietly, and what it lost is told in one line.
TEST_F(MixerCollection, ArrayLongerThanTheCollectionIsCutWithOneLine)
{
    struct Case {
        const char* array;
        std::vector<int> reached;
        const char* line;
    };
    const Case cases[] = {
        // The first four are taken: a number, an unknown id and an entry
        // without an id (id 0, which no probe has) are refused unheard.
        {R"([{"id":20,"n":1},5,{"id":99},{"n":3},{"id":3},{"id":10}])",
         {20},
         "$.m.probes: an array of 6 entries cut to the 4 it can hold; 2 beyond and 3 of those taken refused\n"},
        {R"([{"id":3},{"id":1000},{"id":10},{"id":20},{"id":3}])",
         {3, 1000, 10, 20},
         "$.m.probes: an array of 5 entries cut to the 4 it can hold; 1 beyond and 0 of those taken refused\n"},
    };
    for (const Case& c : cases) {
        quarna_test::StdoutCapture capture;
        std::vector<int> reached;
        for (const Arrival& arrival : Update("", c.array))
            reached.push_back(arrival.id);
        const std::string text = capture.Text();
        EXPECT_EQ(reached, c.reached) << c.array;
        EXPECT_THAT(text, HasSubstr(c.line)) << c.array;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }

    std::string numbers = "[0";
    for (int i = 1; i < 1000000; ++i)
        numbers += ",0";
    numbers += "]";
    quarna_test::StdoutCapture capture;
    EXPECT_TRUE(Update("", numbers.c_str()).empty());
    const std::string text = capture.Text();
    EXPECT_THAT(text, HasSubstr("an array of 1000000 entries cut to the 4 it can hold; 999996 beyond and 4 of "
                                "those taken refused\n"));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

TEST_F(MixerCollection, UnmatchedPathsAreIgnoredSilently)
{
    quarna_test::StdoutCapture capture;
    EXPECT_TRUE(Update("[?(@.id==77)][0]", "1").empty());
    EXPECT_TRUE(Update("[12]", "1").empty());
    EXPECT_TRUE(Update("[?(@.id==4294967296)][0]", "1").empty());
    EXPECT_EQ(capture.Text(), "");
}

TEST_F(MixerCollection, WritesEachElementInCreationOrder)
{
    JsonDocument document;
    document.SetArray();
    probes.ToJson(true, document, document.GetAllocator());
    EXPECT_EQ(JsonToString(document),
              R"([{"id":10,"storage":true},{"id":20,"storage":true},{"id":1000,"storage":true},)"
              R"({"id":3,"storage":true}])");
}

TEST(MixerPath, SearchFindsTheLeftmostWholeForm)
{
    struct Case {
        const char* path;
        bool found;
        std::size_t position;
        std::size_t length;
        const char* digits;
    };
    const Case cases[] = {
        {"[?(@.id==12)][0].x", true, 0, 16, "12"},
        {"a[?(@.id==)][0][?(@.id==7)][0]", true, 15, 15, "7"},
        {"[?(@.id==1a)][0]", false, 0, 0, ""},
        {"[?(@.id==1)][1]", false, 0, 0, ""},
        {"[?(@.id==", false, 0, 0, ""},
        {"", false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        const mixer::SMixerPathMatch match = mixer::MixerPathSearch(c.path, mixer::kIdFilterOpen,
                                                                    mixer::kIdFilterClose);
        EXPECT_EQ(match.found, c.found) << c.path;
        if (!c.found)
            continue;
        EXPECT_EQ(match.position, c.position) << c.path;
        EXPECT_EQ(match.length, c.length) << c.path;
        EXPECT_EQ(match.digits, c.digits) << c.path;
    }
    const mixer::SMixerPathMatch index = mixer::MixerPathSearch("ab[x][12][3]", "[", "]");
    EXPECT_TRUE(index.found);
    EXPECT_EQ(index.position, 5u);
    EXPECT_EQ(index.digits, "12");
}

TEST(MixerPath, NumbersAreDecimalAndRangeChecked)
{
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    const Case cases[] = {
        {"0", true, 0},         {"010", true, 10},          {"2147483647", true, 2147483647},
        {"2147483648", false, 0}, {"99999999999999999999", false, 0}, {"", false, 0},
        {"-1", false, 0},       {"0x10", false, 0},         {" 1", false, 0},
    };
    for (const Case& c : cases) {
        std::int32_t value = -7;
        EXPECT_EQ(mixer::MixerPathParseNumber(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -7) << c.text;
    }
    EXPECT_EQ(mixer::MixerElementPath("$.a.groups", 7), "$.a.groups[?(@.id==7)][0]");
    EXPECT_EQ(mixer::MixerElementPath("$.a", 2147483647), "$.a[?(@.id==2147483647)][0]");
}

} // namespace
