#pragma once

// The device engine process's part of the presets and subsets in local
// mode: it turns the screens' snapshot actions into the storage requests
// the application's engine carries out on its files.
//   - "$.actions.save_to_preset" N: writes its own part of the preset,
//     lumo_preset_N.cfg, holding the configuration's "_config_properties"
//     as the tree has them, then asks the engine to save "preset_N";
//   - "$.actions.load_from_preset" N: asks the engine to load "preset_N";
//   - "$.actions.delete_preset" N: removes lumo_preset_N.cfg, then asks the
//     engine to delete "preset_N";
//   - "$.actions.store_to_subset" / "recall_from_subset" {"category", "id",
//     "path"}: store or recall "<category>_<id>" at the path;
//   - "$.actions.update_subset" {"category", "id", "name", "comment",
//     "color"}: the properties as a change of the engine's subset entry;
//   - "$.actions.delete_subset" {"category", "id"}: delete "<category>_<id>".
// Slot numbers outside 0 to 17 and categories that are no plain lower-case
// word are refused: they would name files outside the slots.

#include "SimDeviceTree.h"

#include "json/Json.h"

#include <string>
#include <string_view>
#include <vector>

class SimSnapshotActions {
public:
    explicit SimSnapshotActions(SimDeviceTree& tree);

    // True when `path` is one of the actions above; it is then carried out:
    // the requests for the application go to `sends` (driver commands), and
    // `error` is set when the action was refused or failed.
    bool OnAction(std::string_view path, const JsonValue& value, const std::string& storageDir,
                  std::vector<SharedJsonDocument>& sends, std::string& error) const;

private:
    bool SavePreset(int slot, const std::string& storageDir, std::string& error) const;

    SimDeviceTree& m_tree;
};
