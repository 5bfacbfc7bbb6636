/// The smallest game that the engine can run: its hooks, for the engine's own tests.
#include "Common/Core/Hooks.h"

void ReadLanguageList() {}
