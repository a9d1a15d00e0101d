// Engine members whose work belongs to the engine's later parts: device
// traffic and the one-second tick, and loading the stored state. Until those
// are built they keep the engine base's answers and do nothing else.

#include "engine/CQuarnaMusic_Engine.h"

namespace oem_ui_process::music_engine {

void CQuarnaMusic_Engine::slotSet(const SharedConstJsonDocument&)
{
}

void CQuarnaMusic_Engine::slotStatus(const SharedConstJsonDocument&)
{
}

void CQuarnaMusic_Engine::slotMeters(const SharedConstJsonDocument&)
{
}

void CQuarnaMusic_Engine::slotEngine_SendCommand(const std::string&)
{
}

bool CQuarnaMusic_Engine::slotEngine_SendQuery(const std::string& strQuery, const SharedJsonDocument& ptrjsAnswer)
{
    return qt_oem_qven_engine_base::slotEngine_SendQuery(strQuery, ptrjsAnswer);
}

void CQuarnaMusic_Engine::slotEngine_Load(const std::string&)
{
}

bool CQuarnaMusic_Engine::slotEngine_GetConfig(const SharedJsonDocument& ptrjsConfig)
{
    return qt_oem_qven_engine_base::slotEngine_GetConfig(ptrjsConfig);
}

void CQuarnaMusic_Engine::slotTimeout()
{
}

} // namespace oem_ui_process::music_engine
