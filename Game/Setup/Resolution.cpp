/*
 * Picks the size at which the game draws, then fits it to the window. `ChooseScene` rebuilds the
 * enabled flags from the manifest and the title, takes the nearest row and derives the 4:3 safe
 * frame. `FitSceneToWindow` starts from the scene size that this leaves, so it must come second;
 * it keeps one side of the scene and derives the other from the window.
 */
#include "Game/Setup/Resolution.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Maths/Scalar.h"
#include "Common/Core/Services/Display.h"
#include "Game/Setup/Settings.h"
#include "Game/Setup/Title.h"

#include <algorithm>
#include <cstdlib>

std::array<tagRESOLUTION, 7> aResolutions = {{
    {false, 856, 480, "0480"},
    {true, 1136, 640, "0640"},
    {false, 1280, 720, "0720"},
    {false, 1368, 768, "0768"},
    {false, 1600, 900, "0900"},
    {false, 1920, 1080, "1080"},
    {false, 2728, 1536, "1536"},
}};

uint32_t dwSceneWidth = 0;
uint32_t dwSceneHeight = 0;
CText<8> szResFolder;
RECT rcSafeFrame;
uint32_t dwMenuWidth = 0;
uint32_t dwMenuHeight = 0;

namespace
{
constexpr size_t DEFAULT_ROW = 1;
constexpr uint32_t TOO_HIGH = 1536;
constexpr float NARROW_ASPECT = 4.0f / 3.0f;
constexpr float WIDE_ASPECT = 16.0f / 9.0f;
/// Padded to the shape of a mere sliver of a window, the scene would outgrow any render target.
constexpr int32_t LONGEST_SIDE = 8192;

/// In whole multiples of 8.
uint32_t PaddedSide(float fPixels)
{
    // The clamp comes first, so the result is 8 at the least: 1137.8 is cut to 1137 and then
    // rounded up to 1144.
    return (static_cast<uint32_t>(std::clamp(TruncToInt(fPixels), 1, LONGEST_SIDE)) + 7) & ~7u;
}

void EnableResolutions()
{
    const auto list = GetMetaLine("Resolutions");
    for (tagRESOLUTION& row : aResolutions)
    {
        row.bEnabled = !list && &row == &aResolutions[DEFAULT_ROW];
        for (const std::string_view height : SplitList(list.value_or("")))
            row.bEnabled |= static_cast<uint32_t>(ToNumber(height)) == row.dwHeight;
        if (GetTitle().bLowestResolution)
            row.bEnabled = &row == &aResolutions.front();
        // Tested last, so that neither the list nor the title can enable such a row.
        if (row.dwHeight >= TOO_HIGH)
            row.bEnabled = false;
    }
}

const tagRESOLUTION& NearestResolution(int32_t iHeight)
{
    const auto distance = [iHeight](const tagRESOLUTION& row) { return std::abs(int64_t{iHeight} - row.dwHeight); };
    const tagRESOLUTION* pBest = nullptr;
    for (const tagRESOLUTION& row : aResolutions)
    {
        // A tie keeps the earlier row: with 720 and 768 both enabled, a window 744 high is 24 from
        // each and gets 720.
        if (row.bEnabled && (!pBest || distance(row) < distance(*pBest)))
            pBest = &row;
    }
    return pBest ? *pBest : aResolutions[DEFAULT_ROW];
}
} // namespace

void ChooseScene(int32_t iWindowHeight)
{
    EnableResolutions();
    const tagRESOLUTION& row = NearestResolution(iWindowHeight);
    dwSceneWidth = row.dwWidth;
    dwSceneHeight = row.dwHeight;
    szResFolder = row.szFolder;

    // For 1136 by 640 the frame is 853 wide and the margin 141, so it spans 141 to 994.
    const auto iFrameWidth = static_cast<int32_t>(dwSceneHeight * 4 / 3);
    const int32_t iMargin = (static_cast<int32_t>(dwSceneWidth) - iFrameWidth) / 2;
    rcSafeFrame = {iMargin, 0, iMargin + iFrameWidth, static_cast<int32_t>(dwSceneHeight)};
}

void FitSceneToWindow(int32_t iWidth, int32_t iHeight, float fAspect)
{
    if (!IsDesktopPlatform() && static_cast<uint32_t>(iHeight) == dwSceneHeight)
    {
        dwDefWidth = static_cast<uint32_t>(iWidth);
        dwDefHeight = dwSceneHeight;
    }
    else if (fAspect >= NARROW_ASPECT && iWidth >= iHeight)
    {
        dwDefWidth = PaddedSide(static_cast<float>(dwSceneHeight) * fAspect);
        dwDefHeight = dwSceneHeight;
    }
    else
    {
        dwDefWidth = dwSceneWidth;
        // A narrow window keeps the full width and gains height: at aspect 1, a scene of 1136 by
        // 640 becomes 1136 by 1136.
        dwDefHeight = PaddedSide(static_cast<float>(dwSceneWidth) / fAspect);
    }
    dwMenuWidth = dwDefWidth;
    dwMenuHeight = PaddedSide(static_cast<float>(dwMenuWidth) / WIDE_ASPECT);
}
