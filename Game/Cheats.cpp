/*
 * Builds the debug menu's rows from one table and answers the hits on them. AddCheatItems adds a
 * row for each table entry once there is a level object; a hit comes back to OnCheatItem, which
 * finds the entry by the row's id, applies it and asks for the caption again, so that the row
 * shows the new value. The cheats write straight into OSEnv and pLevel2D.
 */
#include "Game/Cheats.h"

#include "Common/App/Engine.h"
#include "Common/Core/Config/Language.h"
#include "Common/Core/Config/UserConfig.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Interface/DebugMenu/DebugMenu.h"
#include "Common/Interface/Widgets/ListView.h"
#include "Common/Render/Text/Fonts.h"
#include "Game/Match3/Match3.h"
#include "Game/States/MenuStates.h"

uint32_t dwCheatLang = 0;

namespace
{
using CCaption = CText<64>;

/// The left half of a row steps down and the right half up, as far as there are values.
void Step(uint32_t& dwValue, uint32_t dwCount, bool bUp)
{
    // Adding one to the value, rather than taking one from the count, keeps a count of zero from
    // wrapping. With three values, 2 stays 2 on the way up and 0 stays 0 on the way down.
    if (bUp && dwValue + 1 < dwCount)
        ++dwValue;
    else if (!bUp && dwValue > 0)
        --dwValue;
}

void Win(bool /*bUp*/)
{
    // CheckForEnd takes a level as won once both counts are zero, so the win is saved like a real
    // one.
    pLevel2D->dwToFind = pLevel2D->dwTaking = 0;
    if (pLevel2D->IsInterlude())
        pLevel2D->pMatch3->fTimeLeft = 0;
    OSEnv.bDebugMenu = false;
}

void Fail(bool /*bUp*/)
{
    // CheckForEnd looks at the clock before the items, so this loses the level even when nothing
    // is left to find.
    pLevel2D->fTimeLeft = 0;
    OSEnv.bDebugMenu = false;
}

void SwitchLanguage(bool bUp)
{
    Step(dwCheatLang, dwLangCount, bUp);
    // A copy, since setting the language reads the table anew.
    const CText<16> szCode = szLangCodes[dwCheatLang];
    SetLanguage(szCode);
    LoadTexts();
    ReloadFonts();
    ReloadItemNames();
    RequestReload(true);
    LoadMenuForState();
    pConfig->SetString(CONFIG_SECTION, "LangID", OSEnv.szLang.View());
}

struct tagCHEAT
{
    uint32_t dwId;
    // A function rather than a text, because several captions hold a value that a hit changes.
    CCaption (*pfnCaption)();
    void (*pfnApply)(bool bUp);
};

// Levels count from zero inside and from one in the captions: a dwLvlNo of 4 reads "Cheat: Current
// 5".
constexpr tagCHEAT aCheats[] = {
    {CHEAT_WIN, [] { return CCaption("Cheat: Win"); }, Win},
    {CHEAT_FAIL, [] { return CCaption("Cheat: Fail"); }, Fail},
    {CHEAT_HINTS, [] { return CCaption("Cheat: Hints"); }, [](bool) { OSEnv.dwHints = pLevel2D->dwMaxHints; }},
    {CHEAT_CURRENT, [] { return CCaption::Formatted("Cheat: Current %u", OSEnv.dwLvlNo + 1); },
     [](bool bUp) { Step(OSEnv.dwLvlNo, OSEnv.dwLvlCount, bUp); }},
    {CHEAT_ADVANCE, [] { return CCaption::Formatted("Cheat: Advance %u", OSEnv.dwLvlMax + 1); },
     [](bool bUp) { Step(OSEnv.dwLvlMax, OSEnv.dwLvlCount, bUp); }},
    {CHEAT_SAFE_FRAME, [] { return CCaption(pLevel2D->bSafeFrame ? "Safe Frame: On" : "Safe Frame: Off"); },
     [](bool) { pLevel2D->bSafeFrame = !pLevel2D->bSafeFrame; }},
    {CHEAT_LANGUAGE, [] { return CCaption::Formatted("Cheat: %s", szLangCodes[dwCheatLang].CStr()); }, SwitchLanguage},
};
} // namespace

void AddCheatItems()
{
    // The captions and the cheats use pLevel2D without a check of their own.
    if (!pLevel2D)
        return;
    for (const tagCHEAT& cheat : aCheats)
        pDebugMenu->AddItem({.caption = cheat.pfnCaption(), .dwId = cheat.dwId, .pfnCallback = OnCheatItem});
}

tagCTVITEM* OnCheatItem(tagCTVITEM& row)
{
    if (const tagCHEAT* pCheat = std::ranges::find(aCheats, row.dwId, &tagCHEAT::dwId); pCheat != std::end(aCheats))
    {
        pCheat->pfnApply(row.dwHitSide == CTV_HIT_RIGHT);
        CListView::SetItemCaption(&row, pCheat->pfnCaption());
    }
    return &row;
}
