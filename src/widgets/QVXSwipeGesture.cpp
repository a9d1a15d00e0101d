#include "widgets/QVXSwipeGesture.h"

namespace UI_Components {

QVXSwipeGesture::QVXSwipeGesture(QObject* parent)
    : QGesture(parent)
{
}

QVXSwipeGesture::~QVXSwipeGesture() = default;

} // namespace UI_Components
