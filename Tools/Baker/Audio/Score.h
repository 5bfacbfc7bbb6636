/// Scores: the short texts that the sounds and the music are played from. Docs/Content.md describes the notation.
#pragma once

#include "Tools/Baker/Audio/Instruments.h"
#include "Tools/Baker/Bakery.h"

namespace Baker
{

struct tagNOTE
{
    int iPitch = 0;
    double fStart = 0; ///< beats
    double fBeats = 0;
};

struct tagVOICE
{
    const tagINSTRUMENT* pInstrument = nullptr;
    double fGain = 1;
    double fPan = 0; ///< from -1, left, to 1, right
    std::vector<tagNOTE> notes;
};

struct tagSCORE
{
    double fTempo = 60; ///< beats a minute
    double fBar = 4;    ///< beats in a bar
    double fLoop = 0;   ///< bars after which the piece starts again; 0 when it does not
    double fHall = 0;   ///< how much of the room is heard
    double fPeak = 0.5; ///< the loudest sample, as a share of full scale
    std::vector<tagVOICE> voices;
};

/// A fault is reported with its line and gives no score.
std::optional<tagSCORE> ReadScore(CBakery& bakery, const Path& file);

} // namespace Baker
