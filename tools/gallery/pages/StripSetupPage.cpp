// The strip setup screen: single strips (one of them the talk input, one
// coloured, one selected with its move arrows), an expanded and a collapsed
// stereo link, a group header before its two members, and, with SHOW ALL,
// a disabled strip after the shown ones.

#include "../CGalleryDeviceLink.h"
#include "../CGalleryRegistry.h"

#include "stripsetup/CMusic_MoveStripsWidget.h"
#include "stripsetup/CStripWidget.h"
#include "stripsetup/CStripsWidget.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>

namespace {

using Navigator::CMusic_MoveStripsWidget;

struct SStrip {
    int iId;
    const char* pszName;
    const char* pszColor;
    int iGroup;
    int iLinked;
    bool bCollapsed;
    bool bEnabled;
};

constexpr SStrip kStrips[] = {
    {1000, "Kick", "#000000", -1, -1, false, true},  {1001, "Snare", "#000000", -1, -1, false, true},
    {1002, "OH-L", "#000000", -1, 1003, false, true}, {1003, "OH-R", "#000000", -1, 1002, false, true},
    {1004, "Bass", "#FF8000", -1, -1, false, true},  {1005, "Gtr-L", "#000000", -1, 1006, true, true},
    {1006, "Gtr-R", "#000000", -1, 1005, true, true}, {1007, "Vox 1", "#000000", 0, -1, false, true},
    {1008, "Vox 2", "#000000", 0, -1, false, true},  {1009, "Keys", "#000000", -1, -1, false, true},
    {1010, "Spare", "#000000", -1, -1, false, false},
};

std::string Configuration()
{
    std::string strips;
    std::string inputs;
    for (const SStrip& strip : kStrips) {
        const std::string id = std::to_string(strip.iId);
        strips += "{\"id\":" + id + ",\"type\":1,\"enabled\":" + (strip.bEnabled ? "true" : "false") +
                  ",\"name\":\"" + strip.pszName + "\",\"color\":\"" + strip.pszColor +
                  "\",\"group_id\":" + std::to_string(strip.iGroup) + ",\"self_cue_id\":-1},";
        inputs += "{\"id\":" + id + ",\"linked_input_id\":" + std::to_string(strip.iLinked) +
                  ",\"collapsed_link\":" + (strip.bCollapsed ? "true" : "false") + "},";
    }
    strips.pop_back();
    inputs.pop_back();
    const std::string order = "[{\"id\":1000,\"display_number\":0},{\"id\":1001,\"display_number\":1},"
                              "{\"id\":1002,\"display_number\":2},{\"id\":1003,\"display_number\":3},"
                              "{\"id\":1004,\"display_number\":4},{\"id\":1005,\"display_number\":5},"
                              "{\"id\":1006,\"display_number\":6},{\"id\":3000,\"display_number\":1},"
                              "{\"id\":1007,\"display_number\":7},{\"id\":1008,\"display_number\":8},"
                              "{\"id\":1009,\"display_number\":9}]";
    const std::string mixer =
        "{\"strips\":[" + strips + "],\"inputs\":[" + inputs +
        "],\"groups\":[{\"id\":0,\"name\":\"VOCALS\",\"color\":\"#00C000\"}],"
        "\"busses\":[{\"id\":0,\"name\":\"MIX\",\"color\":\"#FF0000\"}],\"settings\":{\"talk_input\":1009},"
        "\"displayed_strips\":" + order + "}";
    return "{\"path\":\"$\",\"value\":{\"_oem_ui_process_engine\":{\"music\":{\"mixer\":" + mixer + "}}}}";
}

QWidget* MakeStripSetupPage()
{
    auto* pPage = new QWidget();
    auto* pLayout = new QVBoxLayout(pPage);
    pLayout->setContentsMargins(0, 0, 0, 0);
    const auto link = std::make_shared<CGalleryDeviceLink>(Configuration());
    auto* pScreen = new CMusic_MoveStripsWidget(link, {}, pPage);
    pScreen->setFixedSize(800, 448);
    pLayout->addWidget(pScreen);
    pScreen->Init();
    if (pScreen->GetShowAllButton())
        pScreen->GetShowAllButton()->click();
    if (auto* pArea = pScreen->GetStripsArea()) {
        if (auto* pKick = pArea->Strip(1001))
            pArea->slotStripSelected(true, 1001, -1, false, false, QRect(pKick->ScreenX(), 0, 88, 70));
    }
    return pPage;
}

const bool s_stripSetupPageRegistered =
    CGalleryRegistry::Add(QStringLiteral("strip-setup"), QStringLiteral("Strip setup"), &MakeStripSetupPage);

} // namespace
