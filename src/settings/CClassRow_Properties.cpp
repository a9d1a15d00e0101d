#include "settings/CClassRow_Properties.h"

#include "shell/StyleHolder.h"

namespace Navigator::SettingsRows {

CClassRow_Properties* CClassRow_Properties::Instance(const QString& qsRowClass)
{
    return NamedStyleHolder<CClassRow_Properties>(qsRowClass);
}

} // namespace Navigator::SettingsRows
