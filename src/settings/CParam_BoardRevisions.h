#pragma once

// The run numbers of the main, front and UI boards, as one read-only text
// ("Main: 3 Front: 1 UI: 7"). The boards do not change while the device
// runs, so the text is built from the first change that holds them and kept.

#include "settings/CParamString.h"

namespace Navigator::SettingsRows {

class CParam_BoardRevisions : public CParamString {
    Q_OBJECT

public:
    static constexpr const char* kPath = "$._modules[?(@.id==0)][0].state.quarna";

    explicit CParam_BoardRevisions(const QString& qsStyleSheet);

    void onSet(const JsonDocument& document) override;
    void setValue(const JsonValue& jsValue) override;
    void click() override;

    // The text for the boards' state; a run number that is no whole
    // non-negative number leaves its part out.
    static QString MakeText(const JsonValue& jsBoards);
};

} // namespace Navigator::SettingsRows
