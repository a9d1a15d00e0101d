#pragma once

// Change documents: {"path": JSON path, "value": any JSON value}, the form in
// which every change travels through the device link. A change document may
// be handed to another thread or through a queued connection, so it owns
// every string it holds: names and texts are copied in, never referenced.

#include "json/MemoryPoolAllocator.h"

#include <string_view>

// A new document holding {"path": path, "value": a deep copy of value}; the
// source value may belong to any document. An empty handle when no document
// could be made.
SharedJsonDocument NewChangeDocument(std::string_view path, const JsonValue& value);

// Appends {"path": path, "value": a deep copy of value} to a publish list.
// An empty handle publishes nothing; a null root becomes an array first; a
// root of another kind is left alone.
void AppendChangeDocument(const SharedJsonDocument& ptrjsList, std::string_view path, const JsonValue& value);

// The document as it may cross to another thread: the same handle when it
// owns all its strings, otherwise a copy that does (an empty handle when no
// document could be made). A caller may have built it with names that point
// into its own short-lived texts.
SharedConstJsonDocument JsonOwningDocument(const SharedConstJsonDocument& ptrjsDocument);
