#include "devicelink/JsonDocumentMetaTypes.h"

void RegisterJsonDocumentMetaTypes()
{
    // A function-local static is initialised exactly once even when links
    // are constructed on several threads at the same time.
    static const bool registered = [] {
        qRegisterMetaType<SharedJsonDocument>("SharedJsonDocument");
        qRegisterMetaType<SharedConstJsonDocument>("SharedConstJsonDocument");
        qRegisterMetaType<std::string>("std::string");
        return true;
    }();
    (void)registered;
}
