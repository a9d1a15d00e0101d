#pragma once

// Where the JSON library's assertions land. A failed assertion means a caller
// used a raw accessor on a value of the wrong type: it prints a diagnostic and,
// when fatal mode is on (the test programs switch it on), aborts so that the
// misuse shows in CI. Otherwise the program goes on as the library would
// without assertions.
[[gnu::cold]] void JsonAssertFailed(const char* expression, const char* file, int line);

void JsonSetAssertFatal(bool fatal);
bool JsonIsAssertFatal();
