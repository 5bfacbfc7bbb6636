/*
 * Edits one shared text a character at a time while OSEnv.bTextInput is set, and hands it to the
 * callback after each one, including the Enter that ends the entry.
 */
#include "Common/Core/Input/TextInput.h"

#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Strings/Strings.h"

CText<1024> szTextInput;

namespace
{
constexpr char CHAR_ESCAPE = 27;

void ApplyCharacter(char c)
{
    switch (c)
    {
    case '\r':
        return EndTextInput();
    case CHAR_ESCAPE:
        return;
    case '\b':
        if (OSEnv.dwTextLen > 0)
            szTextInput.Truncate(--OSEnv.dwTextLen);
        return;
    default:
        // The save's reader takes a control character for damage, and the printer takes some for its codes.
        if (!IsControl(c) && OSEnv.dwTextLen < MAX_TEXT_INPUT)
        {
            // The text is cut at the typing position before the character is added. After
            // SetTextInput with that position at 0, the first key thus replaces the whole preset
            // text.
            szTextInput.Truncate(OSEnv.dwTextLen++);
            szTextInput.Append(c);
        }
    }
}
} // namespace

void BeginTextInput()
{
    // Neither the old text nor the typing position is cleared here.
    OSEnv.bTextInput = true;
}

void EndTextInput()
{
    OSEnv.bTextInput = false;
}

void SetTextInput(std::string_view text, bool bOn)
{
    szTextInput.Assign(text);
    OSEnv.bTextInput = bOn;
}

void OnCharInput(char c)
{
    if (!OSEnv.bTextInput)
        return;
    ApplyCharacter(c);
    if (OSEnv.pfnText)
        OSEnv.pfnText(szTextInput);
}
