/// The two steps that put bloom on a frame's scene.
#pragma once

#include <cstdint>

/// Values of the render state's `dwBloom`.
constexpr uint32_t BLOOM_OFF = 0;
constexpr uint32_t BLOOM_FROM_FRAME = 1;  ///< The shader copies what has been drawn.
constexpr uint32_t BLOOM_FROM_TARGET = 2; ///< The scene is drawn into a target of its own.

/// Before the scene. Only `BLOOM_FROM_TARGET` needs it.
void BeginBloomScene();
/// After the scene. With `BLOOM_FROM_TARGET` it does nothing unless a bloom scene has begun.
void ApplyBloom();
