// A seeded stream of hostile change documents, shaped after the members that
// the model's elements read, replayed on a default mixer; after each change
// the mixer must still hold together.

#include "mixer/CChangeSet.h"
#include "mixer/CGrid.h"
#include "mixer/CMixer.h"
#include "mixer/CStrips.h"
#include "mixer/MixerJson.h"

#include "MixerTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

namespace mixer = oem_ui_process::music_engine;
using mixer::CMixer;
using quarna_test::ParseJson;

using Names = std::vector<std::string>;

// The members that the elements' updates read, by kind of object.
const std::map<std::string, Names>& MemberTable()
{
    static const std::map<std::string, Names> table = {
        {"strip",
         {"_move_group_left", "_move_group_right", "_move_left", "_move_right", "color", "cue_to_monitoring",
          "daw_isolate", "daw_to_all", "enabled", "group_id", "id", "input_id", "monitoring_to_cue", "name",
          "self_cue_id", "sends", "talking_to_cue", "type"}},
        {"send",
         {"gain", "group_gain", "group_mute", "group_solo", "id", "link_gain", "link_mute", "link_solo", "mute", "pan",
          "solo", "solo_safe", "visible"}},
        {"bus",
         {"color", "cue_to_monitoring", "cues_shown", "cut", "dim", "downmix", "dynamics", "enabled", "eq", "has_solo",
          "id", "left_output_id", "left_return_input_id", "master_gain", "monitoring_to_cue", "mute",
          "muted_daws_shown", "name", "number_by_type", "pan_linked", "ref", "reset", "reverb", "right_output_id",
          "right_return_input_id", "sends", "talking_to_cue", "talking_to_cue_no_uncut", "talks_shown", "type",
          "visible"}},
        {"input",
         {"_link_with_left", "_link_with_right", "_unlink", "analog", "channel_id", "collapsed_link",
          "connection_state", "dynamics", "enabled", "eq", "hard_link", "id", "linked_input_id", "local_quarna",
          "module_id", "name", "peered", "peered_channel_name", "peered_device_name", "peered_module_name", "preamp",
          "type"}},
        {"output",
         {"enabled", "id", "local_quarna", "name", "peered_channel_name", "peered_connection_state",
          "peered_device_name", "peered_module_name", "type"}},
        {"group", {"collapsed_on_bus", "color", "enabled", "id", "name"}},
        {"section",
         {"enabled", "id", "linked", "remote", "dynamics_sidechain", "eq_bands", "dynamics_bands", "reverb_params"}},
        {"band",
         {"gain", "freq", "Q", "type", "bypass", "attack", "release", "ratio", "threshold", "channels", "compressor",
          "expander", "gate", "limiter"}},
        {"reverb", {"decay", "diffusion", "size", "pre_delay", "low_cut", "high_cut"}},
        {"settings",
         {"fine_precision", "ref_level", "dim_level", "solo_exclusive", "solo_pfl", "talk_latch", "talk_input",
          "mix_alt_mode", "mix_alt_crossfeed", "mix_alt_crossover", "mix_alt_crossover_freq", "mix_alt_trim"}},
        {"displayed", {"id", "display_number"}},
        {"mixer",
         {"inputs", "outputs", "strips", "displayed_strips", "busses", "groups", "settings",
          "_reset_displayed_strips"}},
    };
    return table;
}

// Members whose well-formed value is an object ("kind") or an array of
// objects ("[kind").
const std::map<std::string, std::string>& ShapeTable()
{
    static const std::map<std::string, std::string> table = {
        {"sends", "[send"},         {"eq", "section"},           {"dynamics", "section"},
        {"preamp", "section"},      {"reverb", "section"},       {"eq_bands", "[band"},
        {"dynamics_bands", "[band"}, {"channels", "[band"},      {"compressor", "band"},
        {"expander", "band"},       {"gate", "band"},            {"limiter", "band"},
        {"reverb_params", "reverb"}, {"inputs", "[input"},       {"outputs", "[output"},
        {"strips", "[strip"},       {"busses", "[bus"},          {"groups", "[group"},
        {"settings", "settings"},   {"displayed_strips", "[displayed"},
    };
    return table;
}

// Ids that exist in the default mixer, by collection, and ones that do not.
const std::map<std::string, std::vector<long long>>& IdTable()
{
    static const std::map<std::string, std::vector<long long>> table = {
        {"strips", {0, 1, 5, 16, 17, 100, 101, 102, 111, 998, 999, 1000, 1001, 1002, 1003, 1200, 1247, 1500, 1547}},
        {"inputs", {0, 1, 5, 16, 17, 100, 101, 102, 111, 998, 999, 1000, 1001, 1002, 1003, 1200, 1247, 1500, 1547}},
        {"busses", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"sends", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"outputs", {0, 1, 3, 4, 7, 8, 20, 31}},
        {"groups", {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    return table;
}

const std::vector<long long> kMissingIds = {-1, -1000, -2147483648LL, 12, 18, 50, 997, 1004, 1248, 2999,
                                            3000, 3007, 9999, 2147483647LL};

// The numbers at the edges of the readers, as JSON text.
const Names kEdgeNumbers = {"0", "1", "-1", "2", "10", "-200", "2147483647", "-2147483648", "2147483648",
                            "-2147483649", "4294967295", "4294967296", "9223372036854775807",
                            "-9223372036854775808", "18446744073709551615", "1e308", "-1e308", "1e-308", "5e-324",
                            "-0.0", "0.5", "2.5", "-3.75", "1e10", "-1e10", "3e9", "-3e9"};

const Names kStrings = {"\"\"", "\"x\"", "\"#FF0000\"", "\"#12345\"", "\"ZZZZZZZ\"", "\"1000\"", "\"-1\"",
                        "\"true\"", "\"\\u00e9\\u00e9 long name that will not fit a sixteen-byte field\""};

const Names kPathGarbage = {"xyz", "[", "]", ")][0]", ".", "..", "[?(@.id==", "[]", "[abc]", "[0]]]", "[-1]",
                            "[?(@.id==1)][0]", "[99999999999]", " "};

class CDocumentStream {
public:
    explicit CDocumentStream(unsigned seed) : m_random(seed) {}

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool OneIn(int n) { return Below(n) == 0; }
    template <typename T>
    const T& Pick(const std::vector<T>& items) { return items[static_cast<std::size_t>(Below(static_cast<int>(items.size())))]; }

    std::string Id(const std::string& collection)
    {
        if (OneIn(4))
            return std::to_string(Pick(kMissingIds));
        const auto found = IdTable().find(collection);
        if (found == IdTable().end())
            return std::to_string(Pick(kMissingIds));
        return std::to_string(Pick(found->second));
    }

    // Any JSON value of a wrong or edge kind, nested at most `depth` deep.
    std::string Wild(int depth)
    {
        switch (Below(depth > 0 ? 9 : 6)) {
        case 0: return Pick(kStrings);
        case 1: return "null";
        case 2: return OneIn(2) ? "true" : "false";
        case 3:
        case 4: return Pick(kEdgeNumbers);
        case 5:
            if (OneIn(10))
                return Deep(64 + Below(200));
            return OneIn(2) ? "[]" : "{}";
        case 6: {
            std::string text = "[";
            for (int i = 0, n = Below(4); i < n; ++i)
                text += (i ? "," : "") + Wild(depth - 1);
            return text + "]";
        }
        default: {
            const auto& table = MemberTable();
            auto kind = table.begin();
            std::advance(kind, Below(static_cast<int>(table.size())));
            return Object(kind->first, depth - 1);
        }
        }
    }

    // A value for one member: mostly of the shape the member expects.
    std::string Member(const std::string& name, int depth)
    {
        if (depth <= 0 || OneIn(3))
            return Wild(depth);
        const auto shape = ShapeTable().find(name);
        if (shape != ShapeTable().end()) {
            if (shape->second[0] == '[')
                return Array(shape->second.substr(1), depth - 1);
            return Object(shape->second, depth - 1);
        }
        if (name == "id" || name == "group_id" || name == "input_id" || name == "linked_input_id"
            || name == "self_cue_id" || name == "talk_input")
            return Id(OneIn(2) ? "strips" : "groups");
        if (name == "collapsed_on_bus") {
            std::string text = "[";
            for (int i = 0, n = Below(15); i < n; ++i)
                text += std::string(i ? "," : "") + (OneIn(3) ? Wild(0) : (OneIn(2) ? "true" : "false"));
            return text + "]";
        }
        if (name == "_reset_displayed_strips")
            return Pick(Names{"1", "2", "-1", "3", "0", "1.5", "2.0", "\"1\""});
        // Plausible values half the time, so that the stream also reaches
        // the states that well-formed changes build up.
        if (OneIn(2))
            return OneIn(2) ? (OneIn(2) ? "true" : "false") : std::to_string(Below(2001) - 1000);
        return Wild(depth - 1);
    }

    // Arrays and objects nested `levels` deep around a number.
    std::string Deep(int levels)
    {
        std::string open;
        std::string close;
        for (int i = 0; i < levels; ++i) {
            const bool bArray = OneIn(2);
            open += bArray ? "[" : "{\"enabled\":";
            close.insert(0, bArray ? "]" : "}");
        }
        return open + Pick(kEdgeNumbers) + close;
    }

    std::string Object(const std::string& kind, int depth, const std::string& collection = std::string())
    {
        if (depth < 0 || OneIn(12))
            return "{}";
        const Names& names = MemberTable().at(kind);
        std::string text = "{";
        bool bFirst = true;
        const auto add = [&](const std::string& name, const std::string& value) {
            text += (bFirst ? "\"" : ",\"") + name + "\":" + value;
            bFirst = false;
        };
        if (!collection.empty() && !OneIn(6))
            add("id", Id(collection));
        for (int i = 0, n = 1 + Below(5); i < n; ++i) {
            const std::string& name = Pick(names);
            add(name, Member(name, depth));
        }
        return text + "}";
    }

    std::string Array(const std::string& kind, int depth)
    {
        static const std::map<std::string, std::string> collectionOf = {
            {"strip", "strips"}, {"input", "inputs"}, {"bus", "busses"}, {"send", "sends"},
            {"output", "outputs"}, {"group", "groups"}, {"displayed", "strips"}};
        const auto collection = collectionOf.find(kind);
        std::string text = "[";
        for (int i = 0, n = Below(5); i < n; ++i) {
            text += i ? "," : "";
            text += OneIn(8) ? Wild(0)
                             : Object(kind, depth, collection == collectionOf.end() ? std::string() : collection->second);
        }
        return text + "]";
    }

    // "[?(@.id==N)][0]", "[k]", an overflowing or broken form.
    std::string Selector(const std::string& collection, int count)
    {
        switch (Below(10)) {
        case 0: return "[" + std::to_string(Below(count + 3)) + "]";
        case 1: return "[" + std::to_string(count + Below(1000)) + "]";
        case 2: return Pick(Names{"[2147483648]", "[99999999999999999999]", "[?(@.id==2147483648)][0]",
                                  "[?(@.id==-1)][0]", "[?(@.id==99999999999999999999)][0]", "[?(@.id==)][0]"});
        case 3: return std::string();
        default: return "[?(@.id==" + Id(collection) + ")][0]";
        }
    }

    struct SUpdate {
        std::string path;
        std::string value;
    };

    SUpdate Next()
    {
        SUpdate update;
        const int depth = 1 + Below(4);
        switch (Below(9)) {
        case 0:
            update.value = Object("mixer", depth + 1);
            break;
        case 1:
            update.path = "settings" + (OneIn(8) ? Pick(kPathGarbage) : std::string());
            update.value = OneIn(6) ? Wild(1) : Object("settings", depth);
            break;
        case 2:
            update.path = "displayed_strips" + (OneIn(8) ? Pick(kPathGarbage) : std::string());
            update.value = OneIn(6) ? Wild(1) : Array("displayed", depth);
            break;
        default: {
            static const Names collections = {"strips", "strips", "inputs", "busses", "outputs", "groups"};
            static const std::map<std::string, std::string> kindOf = {
                {"strips", "strip"}, {"inputs", "input"}, {"busses", "bus"}, {"outputs", "output"},
                {"groups", "group"}};
            const std::string& collection = Pick(collections);
            const std::string selector = Selector(collection, collection == "strips" ? 140 : 20);
            update.path = collection + selector;
            std::string kind = kindOf.at(collection);
            if (selector.empty()) {
                update.value = OneIn(6) ? Wild(1) : Array(kind, depth);
                break;
            }
            update.path += Suffix(collection, kind);
            update.value = OneIn(6) ? Wild(2) : Object(kind, depth, kind == "band" ? std::string() : collection);
            break;
        }
        }
        if (OneIn(25))
            update.path += Pick(kPathGarbage);
        return update;
    }

private:
    // What may follow an element in a path; `kind` becomes the kind of the
    // object that the path then names.
    std::string Suffix(const std::string& collection, std::string& kind)
    {
        if (OneIn(2))
            return std::string();
        if (OneIn(8))
            return Pick(kPathGarbage);
        const std::string band = "[" + Pick(Names{"0", "1", "3", "4", "7", "2147483648"}) + "]";
        if (collection == "strips") {
            kind = "send";
            return ".sends" + Selector("sends", 12);
        }
        if (collection == "inputs") {
            const std::string section = Pick(Names{"eq", "dynamics", "preamp"});
            kind = "section";
            if (OneIn(2)) {
                kind = "band";
                return "." + section + "." + (section == "eq" ? "eq_bands" : "dynamics_bands") + band;
            }
            return "." + section;
        }
        if (collection == "busses") {
            const std::string section = Pick(Names{"eq", "dynamics", "reverb"});
            kind = "section";
            if (OneIn(2) && section != "reverb") {
                kind = "band";
                return "." + section + "." + (section == "eq" ? "eq_bands" : "dynamics_bands") + band;
            }
            return "." + section;
        }
        if (collection == "groups") {
            kind = "displayed";
            return ".collapsed_on_bus[" + Pick(Names{"0", "5", "11", "12", "2147483648"}) + "]";
        }
        return std::string();
    }

    std::mt19937 m_random;
};

// Where a sanitizer's report, which ends the process, can still name the
// document that caused it.
std::string g_currentUpdate;

#if defined(__SANITIZE_ADDRESS__)
void PrintCurrentUpdate()
{
    std::fprintf(stderr, "\nWhile applying: %s\n", g_currentUpdate.c_str());
}
#endif

// The broken invariants, one per line; empty when the mixer holds together.
std::string CheckMixer(const CMixer& m, const SharedJsonDocument& publishList, bool bWithText)
{
    std::ostringstream problems;
    const std::shared_ptr<mixer::CStrips> strips = m.GetStrips();
    if (!strips)
        return "the strips are gone\n";
    const mixer::CStrips::StripList& displayed = strips->GetDisplayedStrips();
    std::set<const mixer::CStrip*> listed;
    for (std::size_t index = 0; index < displayed.size(); ++index) {
        const mixer::CStrip* strip = displayed[index].get();
        if (!strip) {
            problems << "displayed entry " << index << " is empty\n";
            continue;
        }
        if (!listed.insert(strip).second)
            problems << "strip " << strip->GetId() << " is displayed twice\n";
        if (strip->GetDisplayPosition() != static_cast<std::int32_t>(index))
            problems << "strip " << strip->GetId() << " at index " << index << " has position "
                     << strip->GetDisplayPosition() << "\n";
    }
    for (const std::shared_ptr<mixer::CStrip>& strip : strips->GetElements()) {
        if (!listed.count(strip.get()) && strip->GetDisplayPosition() != -1)
            problems << "hidden strip " << strip->GetId() << " has position " << strip->GetDisplayPosition() << "\n";
    }

    const std::shared_ptr<mixer::CGrid> grid = m.GetGrid();
    for (int row = 0; grid && row < mixer::CGrid::kRows; ++row) {
        for (int column = 0; column < mixer::CGrid::kColumns; ++column) {
            const float gain = grid->GetGain(row, column);
            if (!std::isfinite(gain))
                problems << "cell " << row << "," << column << " is " << gain << "\n";
        }
    }

    if (!publishList || !publishList->IsArray()) {
        problems << "the publish list is not an array\n";
    } else {
        for (const JsonValue& change : publishList->GetArray()) {
            const bool bWellFormed = change.IsObject() && change.MemberCount() == 2 && JsonHasMember(change, "path")
                                     && JsonFindMember(change, "path").IsString() && JsonHasMember(change, "value");
            if (!bWellFormed)
                problems << "malformed publication " << JsonToString(change) << "\n";
        }
    }

    for (const bool bStorage : {false, true}) {
        const char* form = bStorage ? "stored" : "live";
        JsonDocument document;
        document.SetObject();
        m.ToJson(bStorage, document, document.GetAllocator());
        if (!JsonHasMember(document, "strips") || !JsonHasMember(document, "settings"))
            problems << "the " << form << " form lacks its strips or settings\n";
        // The text round trip is the slow part; every few steps suffices.
        if (bWithText) {
            JsonDocument reparsed;
            if (!JsonParse(reparsed, JsonToString(document)).ok || !reparsed.IsObject())
                problems << "the " << form << " form does not read back\n";
        }
    }
    return problems.str();
}

TEST(MixerRobustness, SeededHostileUpdatesKeepTheMixerWhole)
{
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(PrintCurrentUpdate);
#endif
    constexpr int kUpdates = 2000;
    quarna_test::MixerUnderTest under = quarna_test::NewMixer();
    CMixer& m = *under.mixer;
    CDocumentStream stream(6u);
    for (int step = 0; step < kUpdates; ++step) {
        under.engine->Link().ClearRecords();
        switch (step % 97) {
        case 13: m.RebuildMatrix(true); break;
        case 41: m.GetStrips()->ResetDisplayedStrips(1); break;
        case 67: m.GetStrips()->ResetDisplayedStrips(2); break;
        case 89: m.AllocateEQs(true); break;
        default: break;
        }
        const CDocumentStream::SUpdate update = stream.Next();
        const bool bStorage = stream.OneIn(3);
        g_currentUpdate = "step " + std::to_string(step) + (bStorage ? " stored " : " live ") + "path \""
                          + update.path + "\" value " + update.value;
        const SharedJsonDocument value = ParseJson(update.value);
        // A stored load may come without a publish list.
        const bool bWithoutList = bStorage && stream.OneIn(2);
        const SharedJsonDocument publishList = bWithoutList ? SharedJsonDocument() : mixer::NewPublishList();
        mixer::CChangeSet changes;
        m.UpdateByPath(bStorage, update.path, *value, publishList, changes);
        const std::string problems =
            CheckMixer(m, bWithoutList ? mixer::NewPublishList() : publishList, step % 10 == 0);
        if (!problems.empty()) {
            ADD_FAILURE() << g_currentUpdate << "\n" << problems;
            break;
        }
    }
    g_currentUpdate.clear();
}

} // namespace
