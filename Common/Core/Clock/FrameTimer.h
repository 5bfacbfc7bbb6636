/// Measures frames into `OSEnv.fFI`, the time step of every animation.
#pragma once

/// The frame rate at which `OSEnv.fFI` is 1.
extern float fRefFPS;

/// For after anything that stalls the frames: the next one then counts as exactly one reference frame.
void ResetFrameTimer();

/// Ends a frame interval and advances `pTimer` by it.
void UpdateFrameTimer();
