#include "settings/CClassRow_Properties.h"

#include "shell/StyleHolder.h"

#include <map>

namespace Navigator::SettingsRows {

CClassRow_Properties* CClassRow_Properties::Instance(const QString& qsRowClass)
{
    // Never destroyed, like the holders it keeps: static destruction would
    // run after the application is gone.
    static auto* const s_pHolders = new std::map<QString, CClassRow_Properties*>();
    auto it = s_pHolders->find(qsRowClass);
    if (it == s_pHolders->end())
        it = s_pHolders->emplace(qsRowClass, CreateStyleHolder<CClassRow_Properties>(qsRowClass)).first;
    return it->second;
}

} // namespace Navigator::SettingsRows
