#include "screens/CDeviceModulesWidget_RemoteBase.h"

#include "screens/PeeringJson.h"
#include "screens/RemoteDeviceConfig.h"

#include "shell/ScreenBounds.h"

#include <utility>

namespace Navigator::Quarna_PeeringWidget_private {

CDeviceModulesWidget_RemoteBase::CDeviceModulesWidget_RemoteBase(std::string strHostName, std::string strName,
                                                                 std::string strAddress, std::string strPort,
                                                                 QWidget* parent)
    : CDeviceModulesWidgetBase(std::move(strHostName), std::move(strName), std::move(strAddress),
                               std::move(strPort), parent)
{
}

CDeviceModulesWidget_RemoteBase::~CDeviceModulesWidget_RemoteBase() = default;

bool CDeviceModulesWidget_RemoteBase::Load()
{
    m_ptrRemoteConfig = ReadRemoteConfig(m_strAddress, m_strPort);
    // The ids r x 65536 + m of the buttons need the module index below
    // 65536, far above the bound.
    const JsonValue* pModules = RemoteModules();
    m_nRemoteModules =
        pModules ? ScreenBounds::Taken(*pModules, ScreenBounds::kMaxPeerTableRows, "converter modules") : 0;
    return m_ptrRemoteConfig != nullptr;
}

QString CDeviceModulesWidget_RemoteBase::GetCaption()
{
    return SampleRateCaption(m_ptrRemoteConfig.get());
}

void CDeviceModulesWidget_RemoteBase::UpdatePeerStates(const JsonValue& jsValue)
{
    ShowPeerStates(jsValue);
}

const JsonValue* CDeviceModulesWidget_RemoteBase::RemoteModules() const
{
    const JsonValue* pModules = PeeringMember(m_ptrRemoteConfig.get(), "_modules");
    return pModules && pModules->IsArray() ? pModules : nullptr;
}

QString CDeviceModulesWidget_RemoteBase::IoName(const JsonValue& module) const
{
    return ScreenBounds::ShownName(m_strHostName) + QLatin1Char('_') +
           PeeringShownName(PeeringMember(&module, "name"));
}

} // namespace Navigator::Quarna_PeeringWidget_private
