#include "CCustomWidgetCreator.h"

#include <utility>

namespace Navigator {

CCustomWidgetCreator::~CCustomWidgetCreator() = default;

CustomWidgetCreatorPtr CreatorFromVariant(const QVariant& variant)
{
    if (variant.userType() != qMetaTypeId<CustomWidgetCreatorPtr>())
        return nullptr;
    return variant.value<CustomWidgetCreatorPtr>();
}

QVariant VariantFromCreator(CustomWidgetCreatorPtr ptrCreator)
{
    return QVariant::fromValue(std::move(ptrCreator));
}

void RegisterCustomWidgetCreatorMetaType()
{
    qRegisterMetaType<CustomWidgetCreatorPtr>("CustomWidgetCreatorPtr");
}

} // namespace Navigator
