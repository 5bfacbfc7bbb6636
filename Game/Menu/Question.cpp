/*
 * Asks through a message box with two buttons, takes result 1 as yes and plays a sound on the
 * answer.
 */
#include "Game/Menu/Question.h"

#include "Common/Core/Services/Messages.h"
#include "Common/Interface/Alerts/MessageBox.h"
#include "Game/Setup/Audio.h"

bool AskQuestion(std::string_view text)
{
    ShowMessageBox(text, MSGBOX_QUESTION, MSGBOX_YES_NO, PlaySelectSound);
    return OSEnv.iMsgBoxResult == 1;
}

void PlaySelectSound(int32_t /*iResult*/)
{
    pSound->Play(sndSelect);
}
