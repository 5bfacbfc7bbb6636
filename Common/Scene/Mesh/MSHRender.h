/// Drawing a ".msh" model, unlit, as its last update left it.
#pragma once

#include "Common/Scene/Mesh/MSHModel.h"

/// The sky's water texture that shows now, and the tick when it began to. All water moves in step.
extern uint32_t dwWaterFrame;
extern uint32_t dwWaterTick;

/// Node by node, without the water: everything, or only the blended materials.
void RenderMSHModel(const tagMSHMODEL& model);
void RenderMSHBlendedOnly(const tagMSHMODEL& model);

/// Material by material: those that are neither alpha-tested nor blended, or the blended ones. Only
/// `RenderMSHModel` draws those that are alpha-tested alone.
void RenderMSHQueued(const tagMSHMODEL& model);
void RenderMSHQueuedBlended(const tagMSHMODEL& model);

/// Also lets the water bob, and steps its texture.
void RenderMSHWater(tagMSHMODEL& model);
