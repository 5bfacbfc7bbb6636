/// Everything that reads a data file, as the fuzzer sees it.
#pragma once

#include "Tests/Support/ImageFiles.h"

struct tagPARSER
{
    const char* szName;
    const char* szPath; ///< Where the input goes, among the files of the plain game.
    /// Sound files to start from. They may write the files that they refer to.
    std::vector<CBytes> (*pfnSeeds)(const char* szPath);
    /// Loads the file and uses what comes of it, since a bad value may do its harm only then.
    void (*pfnRun)(const char* szPath);
};

std::span<const tagPARSER> GetParsers();
