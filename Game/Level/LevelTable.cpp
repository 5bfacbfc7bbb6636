/*
 * Fills the level table, either from the tuning file's lists or by trying level names for a
 * Level.ini on disk. BuildLevelTable empties the table first, because both ways append at
 * OSEnv.dwLvlCount. It then brings the current level number into range and looks up the HUD's
 * file. Lookups use the chosen resolution's folder, so szResFolder has to be set before.
 */
#include "Game/Level/LevelTable.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Files/IniFile.h"
#include "Common/Core/Files/XFile.h"
#include "Common/Core/Services/Modal.h"
#include "Game/Setup/Resolution.h"
#include "Game/Setup/Settings.h"
#include "Game/Setup/Title.h"
#include "Game/Setup/Tuning.h"

std::array<tagLEVELINFO, MAX_LEVELS> aLevelInfo;
CPath szHudIniPath;

namespace
{
/// A designer's copy on the memory card goes before the game's own data.
constexpr const char* DATA_ROOTS[] = {"/sdcard/QXR/Data", "Data"};

CPath LevelName(int32_t iNumber)
{
    // Pads to two digits: 7 gives H07, and 100 gives H100.
    return CPath::Formatted("H%02d", iNumber);
}

void ReadLevelList(std::string_view list)
{
    for (const auto& [number, type] : SplitPairs(list))
    {
        if (OSEnv.dwLvlCount == MAX_LEVELS)
            break;
        tagLEVELINFO& level = aLevelInfo[OSEnv.dwLvlCount];
        level.dwIndex = OSEnv.dwLvlCount++;
        level.dwType = HasDipSwitch(DIPSW_PICTURE_LEVELS) ? SCREEN_PICTURES : static_cast<uint32_t>(ToNumber(type));
        level.szName = LevelName(ToNumber(number));
        // A listed level without a file keeps its row, so the rows after it do not shift and the
        // weather list still matches.
        level.szPath = FindLevelIni(level.szName).value_or(level.szName);
    }
}

void ReadWeatherList(std::string_view list)
{
    for (const auto& [position, weather] : SplitPairs(list))
    {
        // Positions count table rows from 1. A position of 0 wraps round to the largest uint32_t,
        // so the one comparison rejects it as well as those past the end.
        if (const uint32_t dwIndex = static_cast<uint32_t>(ToNumber(position)) - 1; dwIndex < MAX_LEVELS)
            aLevelInfo[dwIndex].dwWeather = static_cast<uint32_t>(ToNumber(weather));
    }
}

void ProbeLevels()
{
    for (uint32_t dwIndex = 0; dwIndex < MAX_LEVELS; ++dwIndex)
    {
        const CPath szName = LevelName(static_cast<int32_t>(dwIndex) + 1);
        const auto path = FindLevelIni(szName);
        if (!path)
            continue;
        // Numbers without a file leave no empty row: if only H01 and H03 exist, they fill rows 0
        // and 1. Starting from an empty table, the loop cannot run past its end.
        tagLEVELINFO& level = aLevelInfo[OSEnv.dwLvlCount++];
        level.dwIndex = dwIndex;
        level.szName = szName;
        level.szPath = *path;
    }
}
} // namespace

std::optional<CPath> FindLevelIni(std::string_view name)
{
    // The first root that has the file wins, so the order of DATA_ROOTS sets the priority.
    for (const char* szRoot : DATA_ROOTS)
    {
        const auto szPath = CPath::Formatted("%s/%s/%s/Level.ini", szRoot, CPath(name).CStr(), szResFolder.CStr());
        if (FileExists(szPath))
            return szPath;
    }
    return std::nullopt;
}

std::optional<CPath> FindPlatformLevelIni(std::string_view name)
{
    CPath szDesktopName = name;
    szDesktopName.Append("PC");
    const auto path = IsDesktopPlatform() ? FindLevelIni(szDesktopName) : std::nullopt;
    // The plain name serves other platforms, and a desktop that has no variant of its own.
    return path ? path : FindLevelIni(name);
}

void BuildLevelTable()
{
    aLevelInfo.fill({});
    OSEnv.dwLvlCount = 0;
    if (!GetTitle().bProbesLevels)
    {
        const CIniFile ini(szTuningPath);
        ReadLevelList(ini.GetValue(TUNING_SECTION, "Levels"));
        ReadWeatherList(ini.GetValue(TUNING_SECTION, "Envs"));
    }
    // Reached with no levels both by titles that probe and by those whose list is missing or
    // empty.
    if (OSEnv.dwLvlCount == 0)
        ProbeLevels();
    if (OSEnv.dwLvlCount == 0)
        ShowError("No levels, please create data!");
    ClampLevelNumber();
    szHudIniPath = FindLevelIni("HUD").value_or("HUD");
}

uint32_t ClampLevelNumber(uint32_t dwLvlNo)
{
    // With 5 levels, 7 becomes 4. An empty table is left out because its count minus 1 would wrap
    // round.
    return OSEnv.dwLvlCount > 0 ? std::min(dwLvlNo, OSEnv.dwLvlCount - 1) : dwLvlNo;
}

void ClampLevelNumber()
{
    OSEnv.dwLvlNo = ClampLevelNumber(OSEnv.dwLvlNo);
}
