/// The hidden-object scene, and the base of every other screen.
#pragma once

#include "Common/Core/Maths/Scalar.h"
#include "Game/Level/Hud.h"
#include "Game/Level/LevelTable.h"
#include "Game/Level/Scoring.h"
#include "Game/Level/Splashes.h"
#include "Game/Screen/LevelItem.h"

class CMatch3;

/// A painted scene with a list of items to find in it against the clock. The other screens build on its items, its
/// camera and its fade.
class CLevel2D : CPinned
{
public:
    static constexpr uint32_t DEFAULT_TO_FIND = 12;
    static constexpr uint32_t DEFAULT_MAX_HINTS = 5;
    static constexpr float DEFAULT_TIME_LIMIT = 300;

    virtual ~CLevel2D() = default;

    /// Takes the kind of screen and its Level.ini. False when that has no items.
    virtual bool Load(uint32_t dwKind, std::string_view path);
    /// Begins a try: chooses the items to find and winds up the clock.
    virtual void Start();
    virtual void Update();
    virtual void Render();
    virtual void Release();
    /// Ends the level's tracking event with `dwLevelResult`, which it clears.
    virtual void Report();

    void FadeIn();
    /// A fade-in that has taken its first step, so that the screen does not pass for one that has faded out.
    void Appear();
    /// One that is under way goes on, so that a second tap does not bring the screen back.
    void FadeOut();
    bool HasFadedOut() const { return fAlpha == 0; }
    float Opacity() const { return AbsF(fAlpha); }
    /// Once a frame.
    void StepFade();

    /// Shows the end panel of `GAME_STATE_LEVEL_WON` or `GAME_STATE_LEVEL_FAILED`.
    void Finish(uint32_t dwEndState);
    /// For a try that is given up or lost, interlude and all: the level starts over, from the score it started with.
    void TakeBackScore() const;
    /// Marks an item that is still to be found, at the price of a hint.
    void UseHint();

    /// Plays the board inside this screen, until `EndInterlude`.
    void BeginInterlude(CMatch3& board);
    void EndInterlude();
    bool IsInterlude() const { return pMatch3 != nullptr; }

    /// Lets the player zoom and drag `cv`.
    void UpdateCamera();
    /// Whether a point of the screen, seen through `cv`, is on the item.
    static bool HitItemRect(POINT ptScreen, const tagLEVELITEM& item);
    static bool HitItemMask(POINT ptScreen, const tagLEVELITEM& item);

    uint32_t dwType = SCREEN_WORDS;
    CItems pItems;         ///< From the back to the front.
    uint32_t dwToFind = 0; ///< Counts down as the found items leave the scene.
    uint32_t dwMaxToFind = DEFAULT_TO_FIND;
    uint32_t dwTaking = 0; ///< Found items that are still on their way out.
    uint32_t dwMaxHints = DEFAULT_MAX_HINTS;
    float fTimeLimit = DEFAULT_TIME_LIMIT; ///< In seconds.
    float fTimeLeft = DEFAULT_TIME_LIMIT;
    CScoring Scoring;
    tagHUD Hud;
    /// Always climbs toward its target, and is drawn as its absolute value: from -1 to 0 is a fade-out.
    float fAlpha = 0;
    float fAlphaTarget = 1;
    CLL<tagSPLASH> pSplashes;
    bool bSafeFrame = false;    ///< Shows a designer the safe frame and the items that are unfair.
    CMatch3* pMatch3 = nullptr; ///< The board, during the interlude.
    uint32_t dwShownScore = 0;  ///< Counts toward the score.
    uint32_t dwTryScore = 0;    ///< The score as the try began.
    /// Won, and not yet counted in the player's figures: its outro, its end panel or its interlude is still to come.
    /// The save has it already.
    bool bWinPending = false;

protected:
    /// Starts the tracking event that `Report` ends.
    static void BeginReport(std::string_view event);
    /// Where the background ends, in heights of the scene.
    float GetPictureBottom() const;

private:
    void ChooseItems();
    tagLEVELITEM* FindItemAt(POINT ptScreen);
    void OnFind(tagLEVELITEM& item, POINT ptTap);
    void OnMiss(POINT ptTap);
    void CheckForEnd();
    void RenderItems();
};

extern std::unique_ptr<CLevel2D> pLevel2D;

/// After a change of language.
void ReloadItemNames();
