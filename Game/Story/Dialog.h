/// The conversations before a level and after it, a line for each tap.
///
/// "Data/Res/Cfg/Scenes<language>.ini" holds them. [Persons] puts each speaker on the "Left" or the right; [01] and
/// [01Won] list the lines of scene 1 as speaker=text. A speaker's portrait is the item of that name.
#pragma once

#include "Common/Core/Files/IniFile.h"
#include "Game/Level/Level2D.h"

class CDialog : public CLevel2D
{
public:
    bool Load(uint32_t dwKind, std::string_view path) override;
    /// Fades out after the last line. The owner then clears `bShown` and enters `OSEnv.dwNextState`.
    void Update() override;
    void Render() override;
    void Release() override;

    /// False when the current level has no such conversation, or one is running.
    bool StartIntro();
    bool StartOutro();

    bool bShown = false;
    CText<32> szSpeaker;
    CText<1024> szText;
    /// The line before, which fades out as this one fades in. Empty unless the speaker has changed.
    CText<32> szPrevSpeaker;
    CText<1024> szPrevText;
    float fCrossFade = 1;

private:
    struct tagLINE
    {
        CText<32> szSpeaker;
        CText<1024> szText;
    };

    void FindPanels();
    void SeatPersons();
    tagLEVELITEM* FindPerson(std::string_view name);
    std::optional<tagLINE> ReadLine(std::string_view section, size_t index) const;
    bool StartSection(std::string_view suffix, uint32_t dwStateAfter);
    void ShowLine(const tagLINE& line, bool bCrossFade);
    void DrawTextBox(std::string_view speaker, std::string_view text, float fShare);

    RECT rcLeftText;
    RECT rcRightText;
    uint32_t dwLeftItem = 0; ///< The two text panels. A person's `dwItemState` is one of them.
    uint32_t dwRightItem = 0;
    std::unique_ptr<CIniFile> pScenesIni;
    CText<8> szSection;
    uint32_t dwLine = 0;
};

extern std::unique_ptr<CDialog> pDialog;
