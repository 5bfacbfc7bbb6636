/// Small sound files of each format, which between them use most of what it offers.
#pragma once

#include "Tests/Support/ImageFiles.h"

/// The file that the plain game has there.
std::vector<CBytes> PlainSeeds(const char* szPath);

/// That, and a screen with the items whose names mean something.
std::vector<CBytes> LevelSeeds(const char* szPath);
std::vector<CBytes> IniSeeds(const char* szPath);
std::vector<CBytes> DialogSeeds(const char* szPath);
std::vector<CBytes> ManifestSeeds(const char* szPath);
std::vector<CBytes> ZipSeeds(const char* szPath);
std::vector<CBytes> WavSeeds(const char* szPath);

std::vector<CBytes> JpegSeeds(const char* szPath);
std::vector<CBytes> PngSeeds(const char* szPath);
std::vector<CBytes> DdsSeeds(const char* szPath);
std::vector<CBytes> KtxSeeds(const char* szPath);
std::vector<CBytes> PvrSeeds(const char* szPath);
/// A glyph cache with its atlas behind it.
std::vector<CBytes> GlyphSeeds(const char* szPath);

/// In the format that the extension names.
std::vector<CBytes> MeshSeeds(const char* szPath);
/// Also writes the ".msh" model that the trees belong to.
std::vector<CBytes> TreeCacheSeeds(const char* szPath);
std::vector<CBytes> SequenceSeeds(const char* szPath);

constexpr const char* SEED_FONT = "Data/Res/Fnt/Mini.ttf";
constexpr const char* SEED_ZIP_ENTRIES[] = {"Zipped/Stored.bin", "Zipped/Deflated.txt"};

CBytes ReadBytes(const char* szPath);
