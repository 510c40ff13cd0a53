#pragma once

// Where the source tree's files are, for the programs built to check the program (tests,
// benchmarks, fuzz targets and the revenue office's stand-in), which run from the build folder.

// The program's configuration as it stands in the source tree (etc/qivo.conf).
const char* SourceConfigPath();
// The tests' data folder (Tests/Data).
const char* TestDataFolder();
