/// Loading the HUD, and its buttons; its drawing is in HudRender.cpp.
#include "Game/Level/Hud.h"

#include "Common/Core/Clock/FrameTimer.h"
#include "Common/Core/Strings/Scanner.h"
#include "Common/Interface/Particles/EmitterManager.h"
#include "Game/Level/Level2D.h"
#include "Game/Level/Weather.h"
#include "Game/Match3/Match3.h"
#include "Game/Screen/Gestures.h"
#include "Game/Setup/Audio.h"
#include "Game/Setup/Resolution.h"
#include "Game/States/GameState.h"

namespace
{
constexpr int32_t LIST_MARGIN = 2;
// Counted in pixels a frame and not scaled by the frame's length.
constexpr int32_t SLIDE_SPEED = 2;

// Ties a word in an item's name to the members of tagHUD that it fills. Through the pointers to
// members, one loop in AssignRoles can serve every role.
struct tagHUDROLE
{
    std::string_view word;
    tagHUD::CIndex tagHUD::*pIndex;
    // Null for a role that keeps no rectangle of its own.
    RECT tagHUD::*pRect = nullptr;
    uint32_t dwHint = 0; ///< An icon that shows only while the player holds this many hints.
};

constexpr tagHUDROLE aRoles[] = {
    {"menu", &tagHUD::iMenu, &tagHUD::rcMenu},
    {"hint0", &tagHUD::iHint0, &tagHUD::rcHints},
    {.word = "hint1", .pIndex = &tagHUD::iHint1, .dwHint = 1},
    {.word = "hint2", .pIndex = &tagHUD::iHint2, .dwHint = 2},
    {.word = "hint3", .pIndex = &tagHUD::iHint3, .dwHint = 3},
    {.word = "hint4", .pIndex = &tagHUD::iHint4, .dwHint = 4},
    {.word = "hint5", .pIndex = &tagHUD::iHint5, .dwHint = 5},
    {"points", &tagHUD::iPoints, &tagHUD::rcPoints},
    {"items", &tagHUD::iItems, &tagHUD::rcItems},
    {"time0", &tagHUD::iTime0},
    {"text", &tagHUD::iText, &tagHUD::rcText},
};

// The index is the place that the item is about to take in pHudItems, so the caller must append it
// right afterwards. The words are tested one by one: an item can take several roles, and a later
// item with the same word replaces an earlier one.
void AssignRoles(CLevel2D& level, tagLEVELITEM& item, size_t index)
{
    tagHUD& hud = level.Hud;
    for (const tagHUDROLE& role : aRoles)
    {
        if (!item.TextHas(role.word))
            continue;
        hud.*role.pIndex = index;
        if (role.pRect)
            hud.*role.pRect = item.rcItem;
        // As dummies, the hint icons are passed over by DrawPanel and left to DrawHintIcons, which
        // knows how many to show.
        item.bDummy |= role.dwHint != 0;
        // Can only raise the limit. With a limit of 3, an icon "hint5" makes it 5, while a HUD
        // with just "hint1" leaves it at 3.
        level.dwMaxHints = std::max(level.dwMaxHints, role.dwHint);
    }

    // "time180" gives the level three minutes.
    if (constexpr std::string_view word = "time"; item.TextHas(word) && !item.TextHas("time0"))
    {
        hud.iTime = index;
        item.bDummy = true;
        CScanner(item.szText.View().substr(word.size())).Read(level.fTimeLimit);
    }
    item.bIcon = item.TextHas("icon");
    item.bText = item.TextHas("text");
}

void LoadHudItems(CLevel2D& level)
{
    tagHUD& hud = level.Hud;
    tagLEVELFILE file = ReadLevelFile(szHudIniPath);
    for (tagITEMENTRY& entry : file.aEntries)
    {
        tagLEVELITEM& item = entry.item;
        // Items beyond the file's limit are dropped, as are those for the torch and the zoom.
        if (hud.pHudItems.size() == file.maxItems || item.TextHas("torch") || item.TextHas("zoom"))
            continue;
        item.bDummy = item.TextHas("dummy");
        // Must come before AssignRoles, which turns hint icons into dummies; afterwards they would
        // be left without an image to draw.
        if (!item.bDummy)
            LoadItemImage(entry);
        AssignRoles(level, item, hud.pHudItems.size());

        // The first item sets the area, whatever its kind, and later ones widen it. Icons and the
        // end panel are left out, as taps inside this area are kept from the scene.
        if (hud.pHudItems.empty())
            hud.rcHud = item.rcItem;
        else if (!item.bIcon && !item.bText)
            hud.rcHud = UnionRectInt(hud.rcHud, item.rcItem);
        hud.pHudItems.push_back(std::move(item));
    }
}

void UsePlainPanel(tagHUD& hud)
{
    const auto iWidth = static_cast<int32_t>(dwSceneWidth);
    const auto iHeight = static_cast<int32_t>(dwSceneHeight);
    // The middle three fifths of the bottom fifth: a scene of 1000 by 500 gives left 200, top 400,
    // right 800 and bottom 500.
    hud.rcHud = {iWidth / 5, 4 * iHeight / 5, 4 * iWidth / 5, iHeight};
    hud.rcHints = hud.rcPoints = hud.rcItems = hud.rcText = hud.rcHud;
}

bool IsButtonTapped(const tagHUD& hud, const RECT& rcButton)
{
    // CLevel2D::Update keeps only taps inside rcHud from the scene. A button that reached beyond
    // it would otherwise press and hit the scene with the same tap.
    return IsTapIn(hud.rcHud) && IsTapIn(rcButton);
}

void HandlePauseButton(const tagHUD& hud)
{
    if (TakeBackKey() || IsButtonTapped(hud, hud.rcMenu))
    {
        pSound->Play(sndPause);
        OSEnv.dwState = GAME_STATE_PAUSE_MENU;
    }
}

void SlideHud(tagHUD& hud)
{
    // The way still to go, at most SLIDE_SPEED and zero on arrival. From 0 to a target of -5 the
    // steps are 2, 2 and 1.
    const int32_t iStep = std::clamp(hud.iHudSlide - hud.iHudSlideTarget, 0, SLIDE_SPEED);
    hud.iHudSlide -= iStep;
    for (size_t index = 0; index < hud.pHudItems.size(); ++index)
    {
        // An empty index is unequal to every number, so a HUD that lacks one of these two needs no
        // test of its own.
        if (index != hud.iMenu && index != hud.iText)
            OffsetRect(hud.pHudItems[index].rcItem, 0, -iStep);
    }
    // A copy of its item's rectangle, so it has to be moved along for the number to stay on its
    // picture.
    OffsetRect(hud.rcPoints, 0, -iStep);
}
} // namespace

void LoadHud(CLevel2D& level, uint32_t dwWeather)
{
    // The items are appended and the area grows from the first of them, so the old HUD must be
    // gone.
    ReleaseHud(level);
    LoadHudItems(level);
    if (level.Hud.pHudItems.empty())
        UsePlainPanel(level.Hud);
    // An empty rectangle stays empty; the margins would turn it into one of negative size.
    if (RECT& rc = level.Hud.rcItems; rc != RECT{})
        rc = {rc.left + LIST_MARGIN, rc.top + LIST_MARGIN, rc.right - LIST_MARGIN, rc.bottom - LIST_MARGIN};

    // Comes after the items, whose icons may have raised the limit.
    OSEnv.dwHints = std::min(OSEnv.dwHints, level.dwMaxHints);
    // Zero stands for no weather, so the kinds are counted from one here and from zero in
    // StartWeather.
    if (dwWeather != 0)
        StartWeather(dwWeather - 1);
    ResetFrameTimer();
}

void ReleaseHud(CLevel2D& level)
{
    level.Hud = {};
    level.FadeIn();
    level.pSplashes.RemoveAll();
    pSound->StopAll();
    StopWeather();
    pEmitterManager->DeleteAll();
}

void HandleHudInput(CLevel2D& level)
{
    HandlePauseButton(level.Hud);
    if (IsButtonTapped(level.Hud, level.Hud.rcHints) && OSEnv.dwHints > 0)
    {
        pSound->Play(sndHint);
        level.UseHint();
    }
}

void UpdateMatch3Hud(CLevel2D& level)
{
    SlideHud(level.Hud);
    HandlePauseButton(level.Hud);

    CMatch3& board = *level.pMatch3;
    if (board.HasSkipButton() && IsTapIn(board.rcSkip))
    {
        pSound->Play(sndSelect);
        // Emptying the board's clock ends the interlude, and the result set next lets the report
        // tell a skip from a loss.
        board.fTimeLeft = 0;
        dwLevelResult = RESULT_SKIPPED;
    }
}
