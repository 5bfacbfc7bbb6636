/// The language table, the choice of a language, and its texts.
#pragma once

#include "Common/Core/Files/IniFile.h"
#include "Common/Core/Strings/Text.h"

#include <memory>
#include <optional>

constexpr size_t MAX_LANGUAGES = 16;

extern uint32_t dwLangCount;
extern std::array<CText<16>, MAX_LANGUAGES> szLangCodes;
extern std::array<CText<32>, MAX_LANGUAGES> szLangEncodings;

/// The text table: a section for each language code, keyed by English text or by an IDS_ name.
extern std::unique_ptr<CIniFile> pTexts;

std::optional<uint32_t> FindLanguage(std::string_view code);

/// Makes a language of the table the active one; the first, for an unknown code.
void SetLanguage(std::string_view code);

/// Loads `pTexts` for the active language. A language without texts gives way to the first.
void LoadTexts();
