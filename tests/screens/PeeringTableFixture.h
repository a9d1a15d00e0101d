#pragma once

// The peering tables without a network: the converter's tree comes from a
// document the test gives (in place of the device client), the device's
// configuration from the device fixture with the test's changes, and every
// write is recorded. The table stands in the modules panel of an 800 x 480
// screen, where its pop-ups open, and is shown as the tile list shows it.

#include "screens/CDeviceModulesWidgetBase.h"
#include "screens/CMyScrollArea.h"

#include "ScreenFixtures.h"

#include <QPoint>
#include <QTouchDevice>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quarna_test {

class PeeringTableFixture : public ::testing::Test {
protected:
    using Table = Navigator::Quarna_PeeringWidget_private::CDeviceModulesWidgetBase;

    struct Write {
        std::string path;
        std::string value;
    };
    enum class Input { Mouse, Touch };
    static const char* InputName(Input input);

    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The converter's tree that a table's Load reads (JSON text); empty
    // text: the converter cannot be reached.
    void SetConverter(const std::string& json);
    // Loads the table, builds it from the device's configuration, marks
    // it and shows it in the panel; the table (owned by the panel).
    template <class TTable>
    TTable* Open(const std::string& host = "pellan-1", const std::string& name = "Pellan-X")
    {
        auto* pTable = new TTable(host, name, "127.0.0.1", "8080");
        ShowTable(pTable);
        return pTable;
    }
    void ShowTable(Table* pTable);

    // The whole configuration as the table reads it.
    SharedJsonDocument DeviceConfig() const;
    // Hands the table a change as the tile list does.
    void Change(const std::string& path, const std::string& json);

    // A press and release in the middle of the widget, delivered to the
    // screen's window.
    void Tap(QWidget* pWidget, Input input);

    // The device fixture with the test's changes; ResetDevice starts over.
    DeviceTreeBuilder& Device() { return *m_ptrDevice; }
    void ResetDevice() { m_ptrDevice = std::make_unique<DeviceTreeBuilder>(); }

    std::unique_ptr<DeviceTreeBuilder> m_ptrDevice = std::make_unique<DeviceTreeBuilder>();
    std::vector<Write> m_Writes;
    int m_nConfigReads = 0;
    std::vector<std::string> m_Loads;
    QWidget m_Screen;
    Navigator::Quarna_PeeringWidget_private::CMyScrollArea* m_pPanel = nullptr;
    Table* m_pTable = nullptr;

private:
    std::string m_Converter;
};

// A Pellan-family converter: module 1 without groups, module 4 ("ANALOG",
// analog) with two groups, the second's outputs fed from module 4, and
// module 7 ("ADAT") without inputs and without "routing".
extern const char* const kPellanConverter;
// A converter of the device's own family at 352.8 kHz: a type-3 module
// (no rows), COMBO (24/16 channels at most, 20/8 now, analog) and NET (16
// inputs).
extern const char* const kQvenConverter;

} // namespace quarna_test
