#include "Common/Core/Environment/OSEnv.h"

// The allocator counts into it before any constructor has run.
constinit tagOSENV OSEnv;
