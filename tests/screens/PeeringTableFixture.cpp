#include "PeeringTableFixture.h"

#include "screens/RemoteDeviceConfig.h"

#include "shell/CQuarnaMusic_Defs.h"
#include "shell/CQuarna_Defs.h"

#include <QApplication>
#include <QTest>

namespace quarna_test {

namespace Peering = Navigator::Quarna_PeeringWidget_private;

const char* const kPellanConverter = R"({
  "ios": [{"id": "1", "configuration": {"sampleRate": 48000}}],
  "_modules": [
    {"id": 1, "name": "MAIN", "type": 10, "sub_type": 0},
    {"id": 4, "name": "ANALOG", "type": 1, "sub_type": 2, "analogins": {},
     "group_info": [{"first_input_offset": 0, "nb_inputs": 8, "first_output_offset": 0, "nb_outputs": 8},
                    {"first_input_offset": 8, "nb_inputs": 8, "first_output_offset": 8, "nb_outputs": 2}],
     "routing": [{"output_map": {"module_id": 1}}, {"output_map": {"module_id": 4}}]},
    {"id": 7, "name": "ADAT", "type": 2, "sub_type": 0,
     "group_info": [{"first_input_offset": 0, "nb_inputs": 0, "first_output_offset": 0, "nb_outputs": 8}]}
  ]})";

const char* const kQvenConverter = R"({
  "ios": [{"configuration": {"sampleRate": 352800}}],
  "_modules": [
    {"id": 11, "name": "FX", "type": 3, "state": {"ios_info": {"max_nb_inputs": 8, "current_nb_inputs": 8}}},
    {"id": 154, "name": "COMBO", "type": 1, "sub_type": 5, "schemas": ["com.orvelle_technologies.analog_in"],
     "state": {"ios_info": {"max_nb_inputs": 24, "max_nb_outputs": 16, "current_nb_inputs": 20,
                            "current_nb_outputs": 8}}},
    {"id": 160, "name": "NET", "type": 1, "sub_type": 0,
     "state": {"ios_info": {"max_nb_inputs": 16, "current_nb_inputs": 16}}}
  ]})";

const char* PeeringTableFixture::InputName(Input input)
{
    return input == PeeringTableFixture::Input::Mouse ? "mouse" : "touch";
}

void PeeringTableFixture::SetUpTestSuite()
{
    Quarna_Defs::CreateDefs(std::make_unique<Quarna_Defs::CQuarnaMusic_Defs>());
}

void PeeringTableFixture::SetUp()
{
    qApp->setStyleSheet(g_pDefs->GetStandardApplicationStyleSheet());
    m_Converter = kPellanConverter;
    Peering::SetRemoteConfigReader([this](const std::string& strAddress, const std::string& strPort) {
        m_Loads.push_back(strAddress + ":" + strPort);
        if (m_Converter.empty())
            return SharedJsonDocument();
        SharedJsonDocument tree = NewJsonDocument();
        EXPECT_TRUE(JsonParse(*tree, m_Converter));
        return tree;
    });
    m_Screen.resize(800, 480);
    m_pPanel = new Peering::CMyScrollArea(&m_Screen);
    m_pPanel->setGeometry(150, 40, 650, 408);
    m_Screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_Screen));
}

void PeeringTableFixture::TearDown()
{
    delete m_pPanel;
    m_pPanel = nullptr;
    Peering::SetRemoteConfigReader(nullptr);
    qApp->setStyleSheet(QString());
}

void PeeringTableFixture::SetConverter(const std::string& json)
{
    m_Converter = json;
}

SharedJsonDocument PeeringTableFixture::DeviceConfig() const
{
    SharedJsonDocument config = NewJsonDocument();
    MemoryPoolAllocator& allocator = config->GetAllocator();
    config->SetObject();
    JsonAddStringMember(*config, "path", "$", allocator);
    JsonValue value;
    JsonCopyFrom(value, *m_ptrDevice->Build(), allocator);
    config->AddMember(rapidjson::StringRef("value"), value, allocator);
    return config;
}

void PeeringTableFixture::ShowTable(Table* pTable)
{
    m_pTable = pTable;
    QObject::connect(pTable, &Table::signalGetConfig, [this](const SharedJsonDocument& ptrConfig, bool) {
        ++m_nConfigReads;
        JsonCopyFrom(*ptrConfig, *DeviceConfig(), ptrConfig->GetAllocator());
    });
    QObject::connect(pTable, &Table::signalSetValue_AbsolutePath,
                     [this](const std::string& path, const JsonValue& value) {
                         m_Writes.push_back({path, JsonToString(value)});
                     });
    ASSERT_TRUE(pTable->Load());
    const SharedJsonDocument config = DeviceConfig();
    pTable->OnSet("$", (*config)["value"]);
    m_pPanel->SetContent(pTable);
    pTable->show();
    pTable->UpdatePeerStates((*config)["value"]);
    m_nConfigReads = 0;
    QCoreApplication::processEvents();
}

void PeeringTableFixture::Change(const std::string& path, const std::string& json)
{
    JsonDocument value;
    ASSERT_TRUE(JsonParse(value, json)) << json;
    m_pTable->OnSet(path, value);
}

void PeeringTableFixture::Tap(QWidget* pWidget, Input input)
{
    ASSERT_NE(pWidget, nullptr);
    const QPoint pos = pWidget->mapTo(&m_Screen, pWidget->rect().center());
    if (input == Input::Mouse) {
        QTest::mouseClick(m_Screen.windowHandle(), Qt::LeftButton, Qt::NoModifier, pos);
    } else {
        static QTouchDevice* s_pTouch = QTest::createTouchDevice(QTouchDevice::TouchScreen);
        QTest::touchEvent(&m_Screen, s_pTouch).press(0, pos, &m_Screen);
        QTest::touchEvent(&m_Screen, s_pTouch).release(0, pos, &m_Screen);
    }
}

} // namespace quarna_test
