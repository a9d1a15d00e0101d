#pragma once

// Style holders: hidden, parentless widgets that only carry Qt properties
// (colours, fonts, sizes) for paint code to read. The installed application
// sheet fills them through its "Namespace--Class[#Object] { qproperty-... }"
// blocks.
//
// A holder is polished through the ordinary widget path (ensurePolished), so
// the toolkit counts it among the widgets it has styled: when the
// application sheet is replaced, the holder takes the new sheet's values
// like every visible widget does, and a property the new sheet leaves out
// keeps its previous value.

#include <QString>
#include <QWidget>

#include <map>

template <class T>
T* CreateStyleHolder(const QString& qsObjectName = QString())
{
    auto* pHolder = new T();
    if (!qsObjectName.isEmpty())
        pHolder->setObjectName(qsObjectName);
    pHolder->setAttribute(Qt::WA_DontShowOnScreen);
    pHolder->ensurePolished();
    return pHolder;
}

// One holder of class T per object name, created on first use and kept for
// the rest of the run. Never destroyed, like the holders it keeps: static
// destruction would run after the application is gone.
template <class T>
T* NamedStyleHolder(const QString& qsObjectName)
{
    static auto* const s_pHolders = new std::map<QString, T*>();
    auto it = s_pHolders->find(qsObjectName);
    if (it == s_pHolders->end())
        it = s_pHolders->emplace(qsObjectName, CreateStyleHolder<T>(qsObjectName)).first;
    return it->second;
}
