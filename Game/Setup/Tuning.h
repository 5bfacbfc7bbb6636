/// The rules and looks that a designer may tune: section [QJ] of "Data/Res/Cfg/<product code>.cfg.txt".
#pragma once

#include "Common/Core/Maths/Color.h"
#include "Common/Core/Strings/Text.h"

class CIniFile;

constexpr std::string_view TUNING_SECTION = "QJ";

/// The value of `dwM3Freq` that no level number is a multiple of.
constexpr uint32_t M3_NEVER = 0xffffffff;

struct tagFONTSPEC
{
    float fSize = 0.03125f; ///< As a fraction of the screen's height.
    int32_t iOutline = 2;
    float fThickness = 0.5f;
    uint32_t dwFlags = 0;
    CPath szPath = "Data/Res/Fnt/Hud";
};

/// A key of the file is the path to its field, as in "Hint.fSpeed". Speeds are per reference frame.
struct tagTUNING
{
    bool bUseMask = false;            ///< A tap must hit an item's mask, not just its rectangle.
    uint32_t dwMaxBadClicks = 3;      ///< From this many misses on, each is penalised.
    uint32_t dwMaxBadClickSeries = 3; ///< After this many series of misses, a find no longer forgives them.
    uint32_t dwScorePerItem = 100;
    uint32_t dwScoreBadClick = 50;
    float fTimeBadClick = 10;
    uint32_t dwComboHits = 2;          ///< From this many finds in a row on, points are multiplied.
    float fComboSpeed = 2;             ///< Seconds within which a find continues the row.
    uint32_t dwBonusHits = 7;          ///< Finds without a miss that earn a hint.
    uint32_t dwM3Freq = 5;             ///< An interlude follows every so many levels.
    std::array<uint32_t, 4> dwZones{}; ///< The levels, from 1, at which the clock takes speed 0 to 3; 0 for never.

    struct
    {
        float fMaxScale = 16; ///< The size from which a hinted item drops onto its place.
        float fSpeed = 0.125f;
        int32_t iMode = 1; ///< Blending: 0 alpha, 1 additive, 2 source colour.
        tagVEC4 c = {1, 1, 1, 1};
    } Hint;

    /// A found item swells, then shrinks away.
    struct
    {
        float fFactor = 0.85f;
        float fMaxScale = 1.25f;
        float fMinScale = 0.25f;
        float fSpeed = 0.125f;
        float fDuration = 12;
    } Take;

    struct
    {
        tagVEC4 v = {0, 1, 0, 3}; ///< From, to, start and duration in seconds.
        tagVEC4 cGood = {1, 1, 1, 1};
        tagVEC4 cBad = {1, 0, 0, 1};
    } Splash;

    /// The time bar pulses at a speed once the part of the time that is left is down to a limit.
    struct
    {
        struct
        {
            float fLimit;
            float fSpeed;
        } Critical = {0.125f, 0.25f}, Warning = {0.25f, 0.125f};
        float fAlpha = 0.75f;
    } Time;

    /// The sparkle around a found item.
    struct
    {
        tagVEC4 vSpeed = {0, -0.25f, 0, 1};
        tagVEC4 vGravity = {0, 0, 0, 1};
        tagVEC4 vSpread = {0.8f, 0.8f, 0, 1}; ///< In sizes of the item.
        float fSize = 0.025f;
        float fDecay = 0.035f;
        float fDecayCurve = 4;
        float fDecayBoost = 1; ///< Multiplies the emitter's rate when the take ends.
        float fPPF = 1;
        float fDensity = 0.04f;
        tagVEC4 cBeg = {0.5f, 0.75f, 1, 0};
        tagVEC4 cEnd = {0.5f, 0.75f, 1, 1};
        int32_t iMode = 0; ///< `fSize` is a fraction of the screen (0) or of the item.
        CPath szTexName = "Data/Res/Tex/Particle06";
    } Particles;

    struct
    {
        tagFONTSPEC Menu = {.fSize = 0.0625f, .szPath = "Data/Res/Fnt/Menu"};
        tagFONTSPEC Hud;
        tagFONTSPEC Score;
        tagFONTSPEC Splash = {.fSize = 0.125f};
        tagFONTSPEC Dialog;
    } Fonts;

    /// A colour word that the file holds as four floats.
    struct tagCOLOR
    {
        uint32_t dwColor = COLOR_WHITE;
    };
    struct
    {
        tagCOLOR Menu, Hud, Score, Splash, Dialog;
    } Colors;
};

extern tagTUNING Tuning;
extern CPath szTuningPath;

/// A key that is missing has its default.
tagTUNING ReadTuning(const CIniFile& ini);
void WriteTuning(tagTUNING tuning, CIniFile& ini);

/// Reads the tuning file and loads the fonts, sounds and item names that go with it.
void LoadGameTuning();
/// Writes every key back when the file is a loose one, so that a designer sees all there is to tune.
void SaveGameTuning();
void FreeGameTuning();
