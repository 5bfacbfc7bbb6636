/// The texts that the player reads. `LookupText`, which the engine calls too, is defined here.
#pragma once

#include "Common/Core/Strings/Text.h"

/// A text for the screen, in UTF-8.
using CUiText = CText<1024>;

/// The text in the active language; the key itself when the table lacks it.
CUiText Translate(std::string_view key);

/// Puts the value in the place of the first placeholder. Translators write these texts, so they are never formats.
CUiText FillPlaceholder(std::string_view text, std::string_view placeholder, std::string_view value);

CUiText NumberText(uint32_t dwNumber);
