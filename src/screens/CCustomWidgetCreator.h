#pragma once

// The factory of an FX screen's side panel. The screens that open an FX
// screen put one creator per panel into its argument list, so that the FX
// screen builds panels whose classes it does not know.
//
// Creators hold no state. They travel inside the argument list's QVariants
// as shared pointers: a list copied by the navigator, or one that never
// reaches a screen, neither leaks its creators nor deletes them twice; the
// last list or screen that holds one releases it.

#include "shell/CWidgetBase.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <memory>

class QWidget;

namespace Navigator {

class CFxSidePanel;

class CCustomWidgetCreator {
public:
    CCustomWidgetCreator() = default;
    CCustomWidgetCreator(const CCustomWidgetCreator&) = delete;
    CCustomWidgetCreator& operator=(const CCustomWidgetCreator&) = delete;
    virtual ~CCustomWidgetCreator();

    // A new panel, a Qt child of pParent; null when none could be made.
    virtual CFxSidePanel* create(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC, const QList<QVariant>& listArguments,
                                 const QString& qsStyleSheet, QWidget* pParent) const = 0;
};

using CustomWidgetCreatorPtr = std::shared_ptr<const CCustomWidgetCreator>;

// The creator a QVariant holds; null when it holds nothing or another type.
CustomWidgetCreatorPtr CreatorFromVariant(const QVariant& variant);
QVariant VariantFromCreator(CustomWidgetCreatorPtr ptrCreator);

// Registers the creator handle with Qt's meta-type system under the name
// "CustomWidgetCreatorPtr"; once per process is enough.
void RegisterCustomWidgetCreatorMetaType();

} // namespace Navigator

Q_DECLARE_METATYPE(Navigator::CustomWidgetCreatorPtr)
