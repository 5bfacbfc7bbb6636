/*
 * A linear congruential generator: each draw steps one shared state, so equal seeds replay equal
 * sequences.
 */
#include "Common/Core/Maths/Random.h"

namespace
{
uint32_t dwRandState = 1;
} // namespace

void SeedRand(uint32_t dwSeed)
{
    dwRandState = dwSeed;
}

uint32_t Rand()
{
    dwRandState = dwRandState * 1103515245 + 12345;
    return dwRandState >> 16 & RAND_LIMIT;
}

float RandFloat()
{
    return static_cast<float>(Rand()) / RAND_LIMIT;
}
