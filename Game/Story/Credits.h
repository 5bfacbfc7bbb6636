/// The credits: lines of text that rise through a band of the screen, fading in and out at its edges.
#pragma once

#include "Common/Core/Lists/List.h"

#include <memory>
#include <string>

struct tagFONTINFO;

class CCredits
{
public:
    CCredits();

    /// Reads the look from "Data/Res/Cfg/Credits.cfg.txt".
    void LoadConfig();
    /// Reads the lines of the active language, or else the common ones. False when there are none.
    bool LoadLines();
    void Reset();

    /// Puts the first line at the lower edge of the band.
    void Start();
    void Advance();
    void Render(uint32_t dwColor);
    /// Whether the last line has left the top of the screen.
    bool HasEnded() const { return llLines.nCount == 0 || fY <= -fHeight; }

    float fWidth = 0; ///< Of all the lines together.
    float fHeight = 0;
    float fX = 0; ///< Of the first line's top-left corner.
    float fY = 0;
    float fLineStep = 0;
    double fStartTime = 1;
    tagFONTINFO* pFont = nullptr;
    float fScale;
    float fShift = 0;      ///< From -0.5 for the left edge to 0.5 for the right.
    float fCenter = 0.7f;  ///< The band's middle: a part of the screen's height, and pixels once loaded.
    float fRange = 0.225f; ///< Half its height, likewise.
    float fCurve = 16;     ///< How quickly a line comes to full strength.
    bool bVisible = false;
    uint32_t dwVisibleLines = 0; ///< In the last frame.
    CLL<_CLLE<std::string>> llLines;

private:
    void AddLine(std::string_view line);
    float StrengthAt(float fLineY) const;
};

extern std::unique_ptr<CCredits> pCredits;
