#include "settings/CClassParam_properties.h"

#include "shell/StyleHolder.h"

namespace Navigator::SettingsRows {

CClassParam_properties* CClassParam_properties::Instance(const QString& qsParamClass)
{
    return NamedStyleHolder<CClassParam_properties>(qsParamClass);
}

QSize CClassParam_properties::ParamSize(int iRowParamWidth) const
{
    QSize size = m_Size;
    if (iRowParamWidth != 0)
        size.setWidth(iRowParamWidth);
    return size;
}

} // namespace Navigator::SettingsRows
