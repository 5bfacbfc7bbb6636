/*
 * Holds the one set of font defaults, which each call replaces whole.
 */
#include "Common/Render/Text/FontDefaults.h"

tagFONTDEFAULTS FontDefaults;

void SetFontDefaults(const tagFONTDEFAULTS& defaults)
{
    FontDefaults = defaults;
}
