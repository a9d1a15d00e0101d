#pragma once

// The document handles and the text type as Qt meta types, so that signals
// carrying them can cross threads on queued connections.
//
// The read-only and the writable handle are two meta types. Connections are
// made with member-function pointers, which check the argument types at
// compile time: a slot may take the read-only handle from a signal that
// carries the writable one, never the other way round.

#include "json/RapidJson.h"

#include <QMetaType>

#include <string>

Q_DECLARE_METATYPE(SharedJsonDocument)
Q_DECLARE_METATYPE(SharedConstJsonDocument)
Q_DECLARE_METATYPE(std::string)

// Registers the three types under the names that signals spell them with
// ("SharedJsonDocument", "SharedConstJsonDocument", "std::string"). Once per
// process is enough; later calls do nothing.
void RegisterJsonDocumentMetaTypes();
