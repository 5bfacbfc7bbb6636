/// What the engine's rows of the debug menu say and do.
#pragma once

#include "Common/Core/Strings/Text.h"

#include <cstdint>
#include <functional>
#include <vector>

constexpr uint32_t DEBUG_ROW_EXIT = 208;

using CDebugCaption = CText<MAX_PATH + 32>;

struct tagDEBUGROW
{
    uint32_t dwId = 0;
    std::function<CDebugCaption()> caption; ///< For the value as it is now.
    std::function<void(bool bBack)> pick;   ///< A counter steps back or forward.
    bool bListed = true;                    ///< Otherwise it works only where a game adds a row with its id.
};

/// In the menu's order. The rows refer to the engine's objects, so they are not to be kept.
std::vector<tagDEBUGROW> GetDebugRows();
