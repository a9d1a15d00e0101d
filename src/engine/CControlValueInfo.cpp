#include "engine/CControlValueInfo.h"

#include <utility>

namespace Navigator {

CControlValueInfo::CControlValueInfo(std::string strPath, std::string strName, double min, double max, double step,
                                     double defaultValue, double off, bool bDefaultDeadZone, double multiplier)
    : m_strPath(std::move(strPath))
    , m_bOthers(PathMarksOthers(m_strPath))
    , m_strName(std::move(strName))
    , m_min(min)
    , m_max(max)
    , m_step(step)
    , m_default(defaultValue)
    , m_off(off)
    , m_bDefaultDeadZone(bDefaultDeadZone)
    , m_multiplier(multiplier)
{
}

void CControlValueInfo::Clear()
{
    m_min = 0;
    m_max = 0;
    m_step = 0;
    m_default = 0;
    m_off = 0;
    m_strPath.clear();
    m_strName.clear();
}

bool CControlValueInfo::PathMarksOthers(const std::string& strPath)
{
    return !strPath.empty() && strPath.back() == '!';
}

} // namespace Navigator
