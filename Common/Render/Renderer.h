/// The renderer's start-up and shutdown.
#pragma once

#include <cstdint>

class CShaderMaster;

/// Needs no context. The game and the user configuration may change the defaults before `InitRenderer`.
void InitRendererDefaults();
/// False when the default font cannot be loaded.
bool InitRenderer();
/// Frees every GL object of the renderer, also after a start-up that failed.
void ShutdownRenderer();

CShaderMaster* GetShaderMaster();

/// For platforms that can change these in a running context; here the shell fixes both as it makes the context.
void SetAntialiasing(bool bOn);
void SetSwapInterval(uint32_t dwInterval);
