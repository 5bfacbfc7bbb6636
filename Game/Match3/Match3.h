/// The match-3 interlude: a minute on a board of blocks, played over the level that has just been won.
#pragma once

#include "Game/Level/Level2D.h"
#include "Game/Match3/Board.h"
#include "Game/Screen/ViewCamera.h"

class CIniFile;

/// What the screen "M3" says about the board's look and worth.
struct tagM3LOOK
{
    CTextureHandle htexBkgd;
    CTextureHandle htexCell;
    std::array<CTextureHandle, M3_MAX_BLOCKS> htexBlocks;
    tagVEC2 vBoardOrigin;
    RECT rcBoard;
    float fCost = 50;      ///< Points for a block.
    bool bScaling = false; ///< Blocks are fitted to their cells, and not drawn at their own size.
    float fShadow = 0;     ///< The offset of a block's shadow, as a part of its size.
    float fBoardZoom = 1.35f;
    RECT rcSkip; ///< On the screen.
    CTextureHandle htexSkip;
    CTextureHandle htexSkipDown;
};

class CMatch3 : public CLevel2D, public CBoard, public tagM3LOOK
{
public:
    static constexpr float PLAY_TIME = 60;
    static constexpr float INTRO_TIME = 4.5f;

    CMatch3() { CMatch3::Release(); }

    /// False, with nothing loaded, for a board that cannot be played.
    bool Load(uint32_t dwKind, std::string_view path) override;
    void Start() override;
    void Update() override;
    void Render() override;
    void Release() override;

    bool IsLoaded() const { return dwBlocks > 0; }
    bool HasSkipButton() const { return htexSkip && htexSkipDown; }
    bool IsCountingDown() const { return fTimeLeft > fTimeLimit; }

    /// Whether a point of the screen, seen through `cvMatch3`, is in a rectangle of the scene.
    static bool HitRect(POINT ptScreen, const RECT& rc);
    /// In pixels of the scene.
    tagFRECT CellRect(POINT ptCell) const;

private:
    void LoadBlocks(const CIniFile& ini, std::string_view folder);
    void LoadSkipButton(const CIniFile& ini, std::string_view folder);
    bool IsPlayable();

    void UpdateCamera();
    POINT CellUnder(POINT ptScreen) const;
    void HandleTap();
    void HandleSwipe();
    void Swap(POINT ptFirst, POINT ptSecond);
    void ScoreCell(POINT ptCell, int32_t iMultiplier);
    void RunClock();

    tagFRECT BlockRect(POINT ptCell, const tagM3CELL& cell) const;
    void DrawBoard() const;
    void DrawBlock(POINT ptCell, const tagM3CELL& cell) const;
    void DrawCountdown() const;

    std::array<POINT, 2> aSel; ///< Two cells are tapped to swap them.
    uint32_t dwSelCount = 0;
};

extern std::unique_ptr<CMatch3> pMatch3;

/// The board has a camera of its own, which zooms in from nothing.
extern tagVIEWCAM cvMatch3;
