/// Snow, rain or fog over the scene.
#pragma once

#include <cstdint>

class CEmitter;

/// Null in fair weather. The emitter manager owns it.
extern CEmitter* pWeather;

/// Kinds 0 to 2 are ever thicker snow, 3 and 4 rain, 5 and 6 light and dark fog. Any other starts nothing.
void StartWeather(uint32_t dwKind);
void StopWeather();
void RenderWeather();
