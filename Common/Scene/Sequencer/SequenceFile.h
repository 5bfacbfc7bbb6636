/// Reads a sequence file: a header, then each track with its keys.
#pragma once

#include "Common/Core/Files/MemReader.h"
#include "Common/Scene/Sequencer/SequenceTrack.h"

#include <list>
#include <optional>

struct tagSEQUENCE
{
    std::list<tagSEQTRACK> tracks;
    float fEnd = 0;
    float fSpeed = 1;
};

/// Makes the actors and loads their meshes and sounds. Nothing for a file that is shorter than its counts.
std::optional<tagSEQUENCE> ReadSequence(CMemReader& reader);
