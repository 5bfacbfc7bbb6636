/// The interlude's life and its input; its drawing is in Match3Render.cpp.
#include "Game/Match3/Match3.h"

#include "Common/Core/Clock/FrameTimer.h"
#include "Common/Core/Files/IniFile.h"
#include "Common/Core/Files/Path.h"
#include "Common/Core/Log/Log.h"
#include "Common/Core/Strings/Scanner.h"
#include "Game/Screen/Gestures.h"
#include "Game/Setup/Audio.h"
#include "Game/Setup/Resolution.h"
#include "Game/Setup/Settings.h"
#include "Game/States/Fade.h"
#include "Game/States/GameState.h"
#include "Game/States/LevelStates.h"

std::unique_ptr<CMatch3> pMatch3;
tagVIEWCAM cvMatch3;

namespace
{
constexpr uint32_t SPLASH_COLOR = 0x80ffffff;
constexpr float SPLASH_SECONDS = 3;

/// An image whose name is the key's value, or else the key itself.
CTextureHandle LoadNamedImage(const CIniFile& ini, std::string_view folder, std::string_view key)
{
    const std::string_view name = ini.GetValue(LEVEL_SECTION, key);
    return LoadTexture(JoinPath(folder, name.empty() ? key : name));
}

/// The direction of a drag that is longer than the limit; sideways goes first.
std::optional<POINT> SwipeDirection(const tagDRAG& pointer, float fLimit)
{
    const tagVEC2 vWay = ToVec2({pointer.ptLast.x - pointer.ptPress.x, pointer.ptLast.y - pointer.ptPress.y});
    if (AbsF(vWay.x) <= fLimit && AbsF(vWay.y) <= fLimit)
        return std::nullopt;
    // Sideways wins as soon as it reaches the limit: at a limit of 20, a drag of 25 across and 60
    // down still gives a step along the row.
    if (AbsF(vWay.x) >= fLimit)
        return POINT{vWay.x < 0 ? -1 : 1, 0};
    return POINT{0, vWay.y < 0 ? -1 : 1};
}
} // namespace

bool CMatch3::Load(uint32_t /*dwKind*/, std::string_view path)
{
    // Puts back the defaults that the reads below hand in as fallbacks, and empties the block list
    // that LoadBlocks appends to.
    Release();
    const CIniFile ini(path);
    const std::string_view folder = FolderOf(path);
    htexBkgd = LoadNamedImage(ini, folder, "Bkgd");
    htexCell = LoadNamedImage(ini, folder, "Cell");
    LoadBlocks(ini, folder);
    LoadSkipButton(ini, folder);
    fCost = ini.GetFloat(LEVEL_SECTION, "Cost", fCost);
    bScaling = ini.GetInt(LEVEL_SECTION, "Scaling", bScaling) != 0;
    fShadow = ini.GetFloat(LEVEL_SECTION, "Shadow", fShadow);
    fBoardZoom = ini.GetFloat(LEVEL_SECTION, "Scale", fBoardZoom);
    fTimeLimit = ini.GetFloat(LEVEL_SECTION, "MaxTime", fTimeLimit);

    CScanner(ini.GetValue(LEVEL_SECTION, "Board"))
        .ReadList(dwCols, dwRows, vBoardOrigin.x, vBoardOrigin.y, vCellSize.x, vCellSize.y);
    // The array holds M3_MAX_SIDE squared cells, so the sizes are cut down before IsPlayable deals
    // into it.
    dwCols = std::clamp(dwCols, 0, M3_MAX_SIDE);
    dwRows = std::clamp(dwRows, 0, M3_MAX_SIDE);
    if (!IsPlayable())
    {
        Log(LOG_NORMAL, "Warning: %s describes no board that can be played!", CPath(path).CStr());
        Release();
        return false;
    }

    rcBoard = {0, 0, TruncToInt(vCellSize.x * static_cast<float>(dwCols)),
               TruncToInt(vCellSize.y * static_cast<float>(dwRows))};
    OffsetRect(rcBoard, TruncToInt(vBoardOrigin.x), TruncToInt(vBoardOrigin.y));
    ResetFrameTimer();
    return true;
}

// The camera starts at scale 0 and UpdateCamera lets it grow. FillBoard replaces the board that
// IsPlayable dealt as its test. The clock starts at 64.5 seconds against a limit of 60, so
// IsCountingDown holds taps and swipes back for the first 4.5.
void CMatch3::Start()
{
    cvMatch3 = {.bPan = cv.bPan, .fMaxScale = fBoardZoom, .fScale = 0};
    SetWheelZoom(cvMatch3.fScale, cvMatch3.fMinScale, cvMatch3.fMaxScale);
    FillBoard();
    dwSelCount = 0;
    pSplashes.RemoveAll();
    fTimeLimit = PLAY_TIME;
    fTimeLeft = PLAY_TIME + INTRO_TIME;
    dwShownScore = OSEnv.dwScore;
    FadeIn();
    BeginReport("Bonus");
}

void CMatch3::Update()
{
    UpdateCamera();
    if (!IsCountingDown() && Pointer().bReleased)
    {
        HandleTap();
        HandleSwipe();
    }

    const tagM3OUTCOME outcome = Resolve();
    if (outcome.bSwappedBack)
        pSound->Play(sndBad);
    // Scoring comes before Refill, which may shift a column and leave these coordinates naming
    // other blocks. RunClock comes last, so the points of the final frame are in the score before
    // the level is saved.
    for (const auto& removed : outcome.aRemoved)
        ScoreCell(removed.ptCell, removed.iMultiplier);
    Refill();
    RunClock();
}

void CMatch3::Release()
{
    // Each of these two bases is reset through its own reference, which leaves the CLevel2D part
    // out of the assignment. The number of block kinds returns to 0, and so IsLoaded turns false.
    static_cast<CBoard&>(*this) = {};
    static_cast<tagM3LOOK&>(*this) = {};
    dwSelCount = 0;
    pSplashes.RemoveAll();
    fTimeLimit = PLAY_TIME;
    fTimeLeft = PLAY_TIME + INTRO_TIME;
    dwShownScore = 0;
    fAlpha = 0;
}

bool CMatch3::HitRect(POINT ptScreen, const RECT& rc)
{
    return PointInRect(cvMatch3.ToScene(ptScreen), rc);
}

void CMatch3::LoadBlocks(const CIniFile& ini, std::string_view folder)
{
    for (const std::string_view name : SplitList(ini.GetValue(LEVEL_SECTION, "Blks")))
    {
        // The count is also the next free slot, and a block's kind is its index here. Names beyond
        // the sixteenth are dropped.
        if (dwBlocks < M3_MAX_BLOCKS)
            htexBlocks[dwBlocks++] = LoadTexture(JoinPath(folder, name));
    }
}

void CMatch3::LoadSkipButton(const CIniFile& ini, std::string_view folder)
{
    tagFRECT rc;
    std::string_view name;
    // Without a readable entry the two handles stay empty and HasSkipButton is false. A position
    // of 10, 20 with a size of 100 by 40 gives a rectangle that ends at 110, 60.
    if (!CScanner(ini.GetValue(LEVEL_SECTION, "Skip")).ReadList(rc.left, rc.top, rc.right, rc.bottom, name))
        return;
    // The file gives a width and a height.
    rcSkip = {TruncToInt(rc.left), TruncToInt(rc.top), TruncToInt(rc.left + rc.right), TruncToInt(rc.top + rc.bottom)};
    htexSkip = LoadTexture(JoinPath(folder, name, "_0"));
    htexSkipDown = LoadTexture(JoinPath(folder, name, "_1"));
}

bool CMatch3::IsPlayable()
{
    const auto fScene = static_cast<float>(dwSceneWidth);
    // CellUnder divides by the truncated side, so a side below 1 would mean a division by zero.
    // FillBoard is tried last, once the sizes are known to be usable, and leaves a dealt board
    // behind.
    const bool bCellsFit = std::min(vCellSize.x, vCellSize.y) >= 1 && std::max(vCellSize.x, vCellSize.y) <= fScene;
    const bool bInSight = std::max(AbsF(vBoardOrigin.x), AbsF(vBoardOrigin.y)) <= fScene && fBoardZoom > 0;
    return bCellsFit && bInSight && FillBoard();
}

void CMatch3::UpdateCamera()
{
    cvMatch3.fScale = std::min(cvMatch3.fScale + GetFadeStep(), fBoardZoom);
    if (cvMatch3.fScale < 1)
        return;
    cvMatch3.SetScale(cvMatch3.fScale);
    cvMatch3.Settle();
}

/// The cell may be off the board.
POINT CMatch3::CellUnder(POINT ptScreen) const
{
    const POINT pt = cvMatch3.ToScene(ptScreen);
    const auto cellOf = [](int64_t liPixels, float fSide) {
        // With the board's left edge at 100 and cells 40 wide, a scene x of 185 gives column 2.
        // The clamp holds far points between -16 and 32, so the cast loses nothing, a neighbour's
        // step can be added, and a column beyond the board stays beyond it.
        return static_cast<int32_t>(std::clamp<int64_t>(liPixels / TruncToInt(fSide), -M3_MAX_SIDE, 2 * M3_MAX_SIDE));
    };
    return {cellOf(int64_t{pt.x} - rcBoard.left, vCellSize.x), cellOf(int64_t{pt.y} - rcBoard.top, vCellSize.y)};
}

void CMatch3::HandleTap()
{
    const auto tap = GetTap();
    if (!tap || !HitRect(*tap, rcBoard))
        return;
    aSel[dwSelCount++] = CellUnder(*tap);
    if (dwSelCount < aSel.size())
        return;
    dwSelCount = 0;
    // Only cells that share a side are swapped: (2, 3) and (3, 3) are 1 apart, (2, 3) and (3, 4)
    // are 2. Any other pair, or the same cell tapped twice, is simply forgotten.
    if (std::abs(aSel[0].x - aSel[1].x) + std::abs(aSel[0].y - aSel[1].y) == 1)
        Swap(aSel[0], aSel[1]);
}

void CMatch3::HandleSwipe()
{
    const auto ptDirection = SwipeDirection(Pointer(), std::min(vCellSize.x, vCellSize.y) / 2);
    if (!ptDirection)
        return;
    // Drops a half-made selection, so that a later tap does not pair up with a cell chosen before
    // the swipe.
    dwSelCount = 0;
    const POINT ptCell = CellUnder(Pointer().ptPress);
    Swap(ptCell, {ptCell.x + ptDirection->x, ptCell.y + ptDirection->y});
}

void CMatch3::Swap(POINT ptFirst, POINT ptSecond)
{
    pSound->Play(sndSelect);
    SwapCells(CellIndex(ptFirst.x, ptFirst.y), CellIndex(ptSecond.x, ptSecond.y));
}

void CMatch3::ScoreCell(POINT ptCell, int32_t iMultiplier)
{
    pSound->Play(sndClick);
    // At 50 points a block, five blocks removed in one call earn 50, 50, 50, 100 and 150.
    const float fPoints = fCost * static_cast<float>(iMultiplier);
    OSEnv.dwScore += static_cast<uint32_t>(TruncToInt(fPoints));

    const tagFRECT rcBlock = BlockRect(ptCell, *CellAt(ptCell.x, ptCell.y));
    tagSPLASH splash = {.vPos = cvMatch3.ToScreen({rcBlock.Center().x, rcBlock.top}),
                        .vCurve = {0, 1, 0, SPLASH_SECONDS * fRefFPS},
                        .dwColor = SPLASH_COLOR};
    splash.szText.Format("+%.0f", fPoints);
    pSplashes.AddTail(std::make_unique<tagSPLASH>(splash));
}

/// The interlude cannot be lost. Its points go to the save as it ends, with the level that it follows.
void CMatch3::RunClock()
{
    // The frame factor counts reference frames, so dividing by their rate gives seconds.
    fTimeLeft -= OSEnv.fFI / fRefFPS;
    if (fTimeLeft > 0)
        return;
    fTimeLeft = 0;
    FadeIn();
    OSEnv.dwState = GAME_STATE_LEVEL_WON;
    if (dwLevelResult == RESULT_NONE)
        dwLevelResult = RESULT_WON;
    SaveWonLevel();
}
