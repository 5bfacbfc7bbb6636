/// The engine's one pseudo-random sequence.
#pragma once

#include <cstdint>

constexpr uint32_t RAND_LIMIT = 0x7fff;

void SeedRand(uint32_t dwSeed);
/// From 0 to `RAND_LIMIT`, both included.
uint32_t Rand();
/// From 0 to 1, both included.
float RandFloat();
