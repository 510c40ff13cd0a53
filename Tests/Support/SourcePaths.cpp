/*
 * Hands out two paths that build-time macros fix.
 */
#include "SourcePaths.h"

const char* SourceConfigPath() { return QIVO_SOURCE_CONFIG; }
const char* TestDataFolder() { return QIVO_TEST_DATA; }
