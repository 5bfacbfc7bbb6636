/// The level's life and its rules; its drawing is in Level2DRender.cpp.
#include "Game/Level/Level2D.h"

#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Clock/FrameTimer.h"
#include "Common/Core/Log/Tracking.h"
#include "Common/Core/Maths/Random.h"
#include "Game/Level/Take.h"
#include "Game/Match3/Match3.h"
#include "Game/Screen/Gestures.h"
#include "Game/Screen/ItemNames.h"
#include "Game/Screen/ViewCamera.h"
#include "Game/Setup/Audio.h"
#include "Game/Setup/Resolution.h"
#include "Game/Setup/Tuning.h"
#include "Game/States/Fade.h"
#include "Game/States/GameState.h"
#include "Game/States/LevelStates.h"
#include "Game/Story/Dialog.h"

std::unique_ptr<CLevel2D> pLevel2D;

namespace
{
/// For the report, which a level shares with the interlude after it.
uint32_t dwStartScore = 0;
// Load sets this to zero and each start of a level adds one, so a replay without a new load counts
// as the next try.
uint32_t dwTries = 0;

const char* ResultName(uint32_t dwResult)
{
    constexpr const char* aNames[] = {"Aborted", "Won", "Failed", "Skipped"};
    // The names stand in the order of the RESULT_ values; a value past the end reads as
    // RESULT_NONE.
    return aNames[dwResult < std::size(aNames) ? dwResult : RESULT_NONE];
}

/// Either pointer drags the scene.
tagVEC2 GetDragSpeed()
{
    // Chosen for each axis by itself and with its sign kept: speeds of 3 and -5 give -5.
    const auto faster = [](float a, float b) { return AbsF(a) > AbsF(b) ? a : b; };
    const auto& [first, second] = pInput->Drag;
    return {faster(first.vSpeed.x, second.vSpeed.x), faster(first.vSpeed.y, second.vSpeed.y)};
}

/// The frontmost item that the predicate accepts, or null.
template <typename TPredicate>
tagLEVELITEM* FindFromFront(CItems& items, TPredicate predicate)
{
    // The items lie from back to front, so the search runs from the end of the list.
    const auto found = std::find_if(items.rbegin(), items.rend(), predicate);
    return found != items.rend() ? &*found : nullptr;
}
} // namespace

bool CLevel2D::Load(uint32_t dwKind, std::string_view path)
{
    // Loading another kind of screen leaves the tries and the result of the level before it alone.
    if (IsLevelType(dwKind))
    {
        dwTries = 0;
        dwLevelResult = RESULT_NONE;
    }
    // Puts the limits for time, hints and items back to their defaults, so LoadHud, which reads
    // its own into the level, has to come after Load.
    Release();
    dwType = dwKind;
    pItems = LoadLevelItems(path, IsLevelType(dwKind));
    if (dwType == SCREEN_WORDS)
        std::ranges::for_each(pItems, TranslateItemName);
    FadeIn();
    ResetFrameTimer();
    // A screen without items counts as one that failed to load.
    return !pItems.empty();
}

void CLevel2D::Start()
{
    if (IsLevelType(dwType))
    {
        BeginReport("Level");
        ++dwTries;
        dwLevelResult = RESULT_NONE;
        // What TakeBackScore returns to.
        dwTryScore = OSEnv.dwScore;
        bWinPending = false;
    }
    cv = {.bPan = true, .bZoom = true};
    SetWheelZoom(cv.fScale, cv.fMinScale, cv.fMaxScale);
    ChooseItems();
    // The limit must be final by now, so the HUD that names it has to be loaded before the start.
    fTimeLeft = fTimeLimit;
    Scoring = {};
    // Begins at the real score, or the HUD would count its way there.
    dwShownScore = OSEnv.dwScore;
}

void CLevel2D::Update()
{
    // During the interlude the level's own camera, clock and end check all stand still.
    if (IsInterlude())
    {
        pMatch3->Update();
        UpdateMatch3Hud(*this);
        return;
    }

    UpdateCamera();
    // Taps on the HUD are left to HandleHudInput, so a button never counts as a miss.
    if (const auto tap = GetTap(); tap && !PointInRect(*tap, Hud.rcHud))
    {
        if (tagLEVELITEM* pItem = FindItemAt(*tap))
            OnFind(*pItem, *tap);
        else
            OnMiss(*tap);
    }
    HandleHudInput(*this);
    // Turns frames into seconds. With fRefFPS at 60, an fFI of 1 at clock speed 1 takes a sixtieth
    // of a second.
    fTimeLeft -= static_cast<float>(ClockSpeedOfLevel(OSEnv.dwLvlNo)) * OSEnv.fFI / fRefFPS;
    CheckForEnd();
}

void CLevel2D::Release()
{
    // Has to happen while the items still exist.
    for (tagLEVELITEM& item : pItems)
        EndTakeItem(*this, item);
    pItems.clear();
    dwToFind = dwTaking = 0;
    dwMaxToFind = DEFAULT_TO_FIND;
    dwMaxHints = DEFAULT_MAX_HINTS;
    fTimeLimit = fTimeLeft = DEFAULT_TIME_LIMIT;
    Scoring = {};
}

void CLevel2D::BeginReport(std::string_view event)
{
    TrackEventBegin(event);
    dwStartScore = OSEnv.dwScore;
}

void CLevel2D::Report()
{
    // The unsigned difference wraps when points were lost, and the cast makes it negative again:
    // from 100 down to 80 gives -20.
    const auto dwLevelScore = static_cast<int32_t>(OSEnv.dwScore - dwStartScore);
    TrackEventEnd(IsInterlude() ? "Bonus" : "Level", "No: %u, Tries: %u, Result: %s, Score: %d, Time Left: %.2f",
                  OSEnv.dwLvlNo + 1, dwTries, ResultName(dwLevelResult), dwLevelScore, fTimeLeft);
    dwLevelResult = RESULT_NONE;
}

void CLevel2D::FadeIn()
{
    fAlpha = 0;
    fAlphaTarget = 1;
}

void CLevel2D::Appear()
{
    FadeIn();
    // One step at once, so that the first frame is not drawn at zero.
    StepFade();
}

void CLevel2D::FadeOut()
{
    // Only the first call starts the fade; later ones find the target at zero and leave the alpha
    // where it is. It starts at -1 and rises to 0, so StepFade can count upwards for both
    // directions.
    if (std::exchange(fAlphaTarget, 0.0f) != 0)
        fAlpha = -1;
}

void CLevel2D::StepFade()
{
    fAlpha = std::min(fAlpha + GetFadeStep(), fAlphaTarget);
}

void CLevel2D::Finish(uint32_t dwEndState)
{
    OSEnv.dwState = dwEndState;
    dwLevelResult = dwEndState == GAME_STATE_LEVEL_WON ? RESULT_WON : RESULT_FAILED;
    // The end panel is drawn with this same fade, so it starts again from nothing.
    FadeIn();
}

void CLevel2D::TakeBackScore() const
{
    OSEnv.dwScore = dwTryScore;
}

void CLevel2D::UseHint()
{
    // Once each sought item has its hint, the function returns before one is spent.
    tagLEVELITEM* pItem = FindFromFront(pItems, [](auto& item) { return item.IsSought() && !item.bHinted; });
    if (!pItem)
        return;
    pItem->bHinted = true;
    pItem->fHintTime = 0;
    cv.AimAt({pItem->rcItem.left, pItem->rcItem.top});
    // Not checked for zero here, where it would wrap; HandleHudInput calls this only while a hint
    // is held.
    --OSEnv.dwHints;
}

void CLevel2D::BeginInterlude(CMatch3& board)
{
    pMatch3 = &board;
    board.Start();
    Hud.iHudSlide = 0;
    // Negative is up. The HUD moves by the height of the item list, which the interlude does not
    // draw.
    Hud.iHudSlideTarget = -Hud.rcItems.Height();
    // Whole runs of blocks vanish at once, and their clicks would pile up.
    pSound->dwCaps &= ~SNDCAPS_OVERLAP;
}

void CLevel2D::EndInterlude()
{
    pMatch3 = nullptr;
    pSound->dwCaps |= SNDCAPS_OVERLAP;
}

void CLevel2D::UpdateCamera()
{
    cv.SetScale(cv.bZoom ? pInput->fZoom : 1, GetPictureBottom());
    // A drag that is over the HUD scrolls the item list and must not move the scene as well.
    if (!PointInRect(Pointer().ptLast, Hud.rcHud))
        cv.Drag(GetDragSpeed());
    cv.PanToTarget();
    cv.Settle();
}

bool CLevel2D::HitItemRect(POINT ptScreen, const tagLEVELITEM& item)
{
    return PointInRect(cv.ToScene(ptScreen), item.rcItem);
}

bool CLevel2D::HitItemMask(POINT ptScreen, const tagLEVELITEM& item)
{
    const POINT pt = cv.ToScene(ptScreen);
    // The mask's origin is the item's top left corner: the scene point (130, 75) on an item at
    // (100, 50) reads pixel (30, 25). An item without a mask is not hit.
    return item.pMask && item.pMask->GetPixel(pt.x - item.rcItem.left, pt.y - item.rcItem.top)[0] != 0;
}

float CLevel2D::GetPictureBottom() const
{
    // The first item is taken for the picture. A bottom of 540 in a scene 600 high gives 0.9; an
    // empty screen counts as full height.
    return pItems.empty() ? 1 : ToRectF(pItems.front().rcItem).bottom / static_cast<float>(dwSceneHeight);
}

void CLevel2D::ChooseItems()
{
    std::vector<tagLEVELITEM*> aCandidates;
    for (tagLEVELITEM& item : pItems)
    {
        EndTakeItem(*this, item);
        // Fixed items are chosen from the start. They stay out of the draw and are not counted in
        // dwToFind.
        item.bChosen = item.bFixed;
        item.bFound = item.bHinted = false;
        item.fTakeTime = 0;
        if (!item.bChosen)
            aCandidates.push_back(&item);
    }
    // Ends at the smaller of the limit and the number of candidates: a limit of 12 with 8
    // candidates leaves 8 to find.
    for (dwToFind = 0; dwToFind < dwMaxToFind && !aCandidates.empty(); ++dwToFind)
    {
        // Moving the drawn item to the end lets it be popped without shifting the rest, and none
        // can be drawn twice.
        std::swap(aCandidates[Rand() % aCandidates.size()], aCandidates.back());
        aCandidates.back()->bChosen = true;
        aCandidates.pop_back();
    }
}

tagLEVELITEM* CLevel2D::FindItemAt(POINT ptScreen)
{
    return FindFromFront(pItems, [ptScreen](const tagLEVELITEM& item) {
        // The rectangle is tested before the mask, which also keeps the mask's pixel coordinates
        // from being negative.
        return item.IsSought() && HitItemRect(ptScreen, item) && (!Tuning.bUseMask || HitItemMask(ptScreen, item));
    });
}

void CLevel2D::OnFind(tagLEVELITEM& item, POINT ptTap)
{
    StartTakeItem(item);
    const uint32_t dwPoints = Scoring.CountFind(GetTimeSeconds());
    OSEnv.dwScore += dwPoints;
    AddLevelSplash(pSplashes, ToVec2(ptTap), dwPoints, true);

    // At the fastest clock CountBonus is not even called, so no hint can be earned. Otherwise it
    // is told whether there is room for one more.
    if (ClockSpeedOfLevel(OSEnv.dwLvlNo) != FASTEST_CLOCK && Scoring.CountBonus(OSEnv.dwHints < dwMaxHints))
    {
        ++OSEnv.dwHints;
        AddLevelSplash(pSplashes, ToRectF(Hud.rcHints).Center(), 1, true);
        pSound->Play(sndHint);
    }
    pSound->Play(sndClick);
}

void CLevel2D::OnMiss(POINT ptTap)
{
    if (Scoring.CountMiss())
    {
        // Takes no more than there is, since the score is unsigned: 30 points with a penalty of 50
        // fall to 0.
        OSEnv.dwScore -= std::min(OSEnv.dwScore, Tuning.dwScoreBadClick);
        // May push the clock below zero; CheckForEnd sets it right later in the same update.
        fTimeLeft -= Tuning.fTimeBadClick;
        AddLevelSplash(pSplashes, ToVec2(ptTap), Tuning.dwScoreBadClick, false);
    }
    pSound->Play(sndBad);
}

/// The clock has the last word: a level is lost even in the frame in which its last item leaves.
void CLevel2D::CheckForEnd()
{
    if (fTimeLeft <= 0)
    {
        fTimeLeft = 0;
        Finish(GAME_STATE_LEVEL_FAILED);
    }
    else if (dwToFind == 0 && dwTaking == 0)
    {
        bWinPending = true;
        SaveWonLevel();
        // When an outro starts, the state and the result are not set here; bWinPending marks the
        // win in the meantime.
        if (!pDialog->StartOutro())
            Finish(GAME_STATE_LEVEL_WON);
    }
}

void ReloadItemNames()
{
    // Must come first, as the items on the screen are translated from the names loaded here.
    LoadItemNames();
    if (pLevel2D->dwType == SCREEN_WORDS)
        std::ranges::for_each(pLevel2D->pItems, TranslateItemName);
}
