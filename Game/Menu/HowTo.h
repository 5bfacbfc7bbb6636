/// The pages that explain the game, over the main menu or over a first level.
#pragma once

#include "Game/Menu/Menu2D.h"

/// Each "_picture" item is a page, counted from the end of the file. One that is also a "_body" shows a text instead.
class CHowTo : public CMenu2D
{
public:
    bool Load(uint32_t dwKind, std::string_view path) override;
    void Update() override;
    void Render() override;

    /// A how-to without items stays shut, since nothing could close it.
    void Open(uint32_t dwFirstPage);
    /// Updates it, and hides it once it has faded out. Returns whether it is still open.
    bool Run();
    /// Both wrap around.
    void PreviousPage();
    void NextPage();

    uint32_t dwPage = 0;
    uint32_t dwPages = 0;

private:
    void ShowPage();
    void DrawPageTexts(const tagLEVELITEM& page, uint32_t dwColor) const;

    RECT rcText; ///< For the page's title.
};

extern std::unique_ptr<CHowTo> pHowTo;
