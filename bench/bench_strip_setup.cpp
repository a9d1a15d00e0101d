// The strip setup screen's strips area with 88 physical-input strips, eight
// groups of two and twenty stereo links (ten of them collapsed):
//   BM_StripSetupUpdateLayout  one layout of the columns in display order,
//                              as after every move (the selected strip
//                              re-announced)
//   BM_StripSetupOrderNotification
//                              the model's new display order arriving: the
//                              order read, the numbers refreshed, the
//                              layout run, alternating between two orders
// against the floor of the same run:
//   BM_StripSetupParseOrder    parsing the same order notification's text

#include "stripsetup/CStripWidget.h"
#include "stripsetup/CStripsWidget.h"

#include "json/Json.h"

#include <QCoreApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using Navigator::Music_MoveStripsWidget_private::CStripsWidget;

constexpr int kStrips = 88;
constexpr int kFirstId = 1000;
constexpr int kGroups = 8;
constexpr int kLinks = 20;

// Strips 0-39 are linked in pairs (twenty links, the first ten collapsed),
// strips 40-55 are the members of the eight groups, two each.
int LinkedId(int i)
{
    if (i >= 2 * kLinks)
        return -1;
    return kFirstId + (i % 2 == 0 ? i + 1 : i - 1);
}

int GroupOf(int i)
{
    const int g = (i - 2 * kLinks) / 2;
    return i >= 2 * kLinks && g < kGroups ? g : -1;
}

// The display order, forwards or with the strips reversed; each group's
// header before its first member.
std::string Order(bool bReversed)
{
    std::string order = "[";
    int iNumber = 0;
    int iLastGroup = -1;
    for (int n = 0; n < kStrips; ++n) {
        const int i = bReversed ? kStrips - 1 - n : n;
        const int g = GroupOf(i);
        if (g != -1 && g != iLastGroup)
            order += "{\"id\":" + std::to_string(3000 + g) + ",\"display_number\":" + std::to_string(g + 1) + "},";
        iLastGroup = g;
        order += "{\"id\":" + std::to_string(kFirstId + i) + ",\"display_number\":" + std::to_string(iNumber++) +
                 "},";
    }
    order.back() = ']';
    return order;
}

std::string Mixer()
{
    std::string strips = "[";
    std::string inputs = "[";
    for (int i = 0; i < kStrips; ++i) {
        const std::string id = std::to_string(kFirstId + i);
        strips += "{\"id\":" + id + ",\"type\":1,\"enabled\":true,\"name\":\"IN " + std::to_string(i + 1) +
                  "\",\"color\":\"#000000\",\"group_id\":" + std::to_string(GroupOf(i)) + ",\"self_cue_id\":-1},";
        inputs += "{\"id\":" + id + ",\"linked_input_id\":" + std::to_string(LinkedId(i)) +
                  ",\"collapsed_link\":" + (i < kLinks ? "true" : "false") + ",\"peered_device_name\":\"\"},";
    }
    strips.back() = ']';
    inputs.back() = ']';
    std::string groups = "[";
    for (int g = 0; g < kGroups; ++g)
        groups += "{\"id\":" + std::to_string(g) + ",\"name\":\"GRP " + std::to_string(g + 1) +
                  "\",\"color\":\"#00A0FF\"},";
    groups.back() = ']';
    return "{\"strips\":" + strips + ",\"inputs\":" + inputs + ",\"groups\":" + groups +
           ",\"displayed_strips\":" + Order(false) + "}";
}

struct SSetupScreen {
    SSetupScreen()
    {
        screen.resize(800, 448);
        pArea = new CStripsWidget(&screen);
        pArea->setGeometry(0, 80, 704, 368);
        pArea->SetBusColors({QStringLiteral("#FF0000")});
        pArea->SetBusNames({QStringLiteral("MIX")});
        screen.show();
        JsonDocument mixer;
        bMixer = static_cast<bool>(JsonParse(mixer, Mixer()));
        if (bMixer)
            pArea->UpdateFromJson(std::string_view(), mixer);
        // A strip selected towards the end, so that each layout scrolls to
        // it and announces it.
        pArea->slotStripSelected(true, kFirstId + kStrips - 3, -1, false, false, QRect(0, 0, 88, 70));
        QCoreApplication::processEvents();
    }
    QWidget screen;
    CStripsWidget* pArea = nullptr;
    bool bMixer = false;
};

void BM_StripSetupUpdateLayout(benchmark::State& state)
{
    SSetupScreen setup;
    if (!setup.bMixer || setup.pArea->Strips().size() != kStrips) {
        state.SkipWithError("the mixer did not build");
        return;
    }
    for (auto _ : state)
        setup.pArea->UpdateLayout();
    state.counters["shown"] = setup.pArea->ShownCount();
    state.counters["links"] = static_cast<double>(setup.pArea->Links().size());
}
BENCHMARK(BM_StripSetupUpdateLayout)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_StripSetupOrderNotification(benchmark::State& state)
{
    SSetupScreen setup;
    JsonDocument orders[2];
    if (!setup.bMixer || !JsonParse(orders[0], Order(true)) || !JsonParse(orders[1], Order(false))) {
        state.SkipWithError("no documents");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state)
        setup.pArea->UpdateFromJson("displayed_strips", orders[i++ % 2]);
}
BENCHMARK(BM_StripSetupOrderNotification)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_StripSetupParseOrder(benchmark::State& state)
{
    const std::string text = "{\"path\":\"$._oem_ui_process_engine.music.mixer.displayed_strips\",\"value\":" +
                             Order(true) + "}";
    for (auto _ : state) {
        JsonDocument document;
        benchmark::DoNotOptimize(JsonParse(document, text));
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_StripSetupParseOrder)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace
