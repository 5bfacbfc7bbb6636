/*
 * Finds the row of the running product's tag and falls back on a title of nothing but defaults.
 * Besides the tag, a row therefore needs to name only what departs from the defaults in
 * `tagTITLE`.
 */
#include "Game/Setup/Title.h"

#include "Common/Core/Environment/OSEnv.h"

#include <algorithm>

namespace
{
constexpr tagTITLE aTitles[] = {
    {.dwTag = TAG_QOVA, .bMapTapPlays = true},
    {.dwTag = TAG_KETL,
     .eMainMenu = MAINMENU_ENGINE,
     .bSplashes = false,
     .bScreens = false,
     .bPlayerPicksType = true,
     .bPausedScreen = true,
     .bProbesLevels = true,
     .bRepeatsLevel = true,
     .bPublisherStore = true},
    {.dwTag = TAG_WUPB,
     .eMainMenu = MAINMENU_SIBLING,
     .bTitleSplash = true,
     .bScreens = false,
     .bPlayerPicksType = true,
     .bPausedScreen = true,
     .bLowestResolution = true},
    {.dwTag = TAG_YAMR, .bBookShop = true, .fCreditsScale = 0.8f},
};

constexpr tagTITLE OTHER_TITLE;
} // namespace

const tagTITLE& GetTitle()
{
    // `MakeTag` reads four characters at most, so a longer tag such as "KETLXY" still finds the
    // KETL row.
    const tagTITLE* pTitle = std::ranges::find(aTitles, MakeTag(OSEnv.szTag), &tagTITLE::dwTag);
    return pTitle != std::end(aTitles) ? *pTitle : OTHER_TITLE;
}
