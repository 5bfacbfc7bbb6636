/// The real game with its shipped data, stepped by hand.
#pragma once

#include "Common/App/OSWrap.h"
#include "Common/App/RunLoop.h"
#include "Platform/System/Clock.h"

#include <functional>

/// It runs on the driven clock: no frame waits for its time, and the same items are chosen in every run.
class CRunningGame : CPinned
{
public:
    /// Goes through the main menu into the first level, and settles there.
    CRunningGame();
    ~CRunningGame();

    /// Returns once the picture is complete.
    void DrawFrame();

    /// The game's own steps for leaving a level and for loading one, with nothing drawn.
    void LeaveLevel();
    void LoadLevel(uint32_t dwLevel);
    /// Lets the level fade in, and passes over its dialogue and the tutorial.
    void Settle();

private:
    void UpdateInState(uint32_t dwState);
    void DrawUntil(const std::function<bool()>& condition);

    CDrivenClock clock;
    OSWrap app;
    CRunLoop loop{app};
};
