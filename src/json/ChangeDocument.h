#pragma once

// Change documents: {"path": JSON path, "value": any JSON value}, the form in
// which every change travels through the device link.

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
