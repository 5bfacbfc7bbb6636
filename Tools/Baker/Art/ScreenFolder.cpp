/*
 * Turns boxes and cut-outs in canvas units into the images and Level.ini lines of one resolution.
 * Place scales a box to the folder's pixels, and PixelsUnder goes the other way, from those pixels
 * to the part of the canvas to sample. Images go to the bakery at once, whereas items and settings
 * only collect as lines until Finish writes them out together.
 */
#include "Tools/Baker/Art/ScreenFolder.h"

#include "Tools/Baker/Art/ImageFiles.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Baker
{
namespace
{

const std::string SECTION = "Level";

int Scaled(int iLength, double fFactor)
{
    return static_cast<int>(std::lround(iLength * fFactor));
}

std::string FolderPath(const std::string& screen, const tagRESOLUTION& resolution)
{
    return "Data/" + screen + "/" + resolution.szFolder + "/";
}

} // namespace

std::string LevelIniPath(const std::string& screen, const tagRESOLUTION& resolution)
{
    return FolderPath(screen, resolution) + "Level.ini";
}

tagBITMAP PixelsUnder(const tagCUTOUT& cutout, const RECT& rect, const tagRESOLUTION& resolution)
{
    // The ratios come from the canvas's real size, so one rendered larger for more detail needs no
    // special case. The detail sets only the size of the result: a rectangle 101 pixels wide at
    // 0.5 gives 51 texels, and there is always at least one.
    const double fAcross = static_cast<double>(cutout.canvas.iWidth) / resolution.iWidth;
    const double fDown = static_cast<double>(cutout.canvas.iHeight) / resolution.iHeight;
    const tagAREA area = {rect.left * fAcross, rect.top * fDown, rect.Width() * fAcross, rect.Height() * fDown};
    return Resample(cutout.canvas, area, std::max(1, Scaled(rect.Width(), cutout.fDetail)),
                    std::max(1, Scaled(rect.Height(), cutout.fDetail)));
}

CScreenFolder::CScreenFolder(CBakery& owner, std::string name, const tagRESOLUTION& size)
    : bakery(owner), screen(std::move(name)), resolution(size)
{
}

std::vector<CScreenFolder> CScreenFolder::ForAllResolutions(CBakery& owner, const std::string& name)
{
    std::vector<CScreenFolder> folders;
    folders.reserve(RESOLUTIONS.size());
    for (const tagRESOLUTION& size : RESOLUTIONS)
        folders.emplace_back(owner, name, size);
    return folders;
}

RECT CScreenFolder::Place(const RECT& box) const
{
    const double fAcross = static_cast<double>(resolution.iWidth) / CANVAS.right;
    const double fDown = static_cast<double>(resolution.iHeight) / CANVAS.bottom;
    // Each edge is rounded by itself, so boxes that touch on the canvas still touch here. At 1136
    // pixels across, 100 to 103 becomes 59 to 61.
    return {Scaled(box.left, fAcross), Scaled(box.top, fDown), Scaled(box.right, fAcross), Scaled(box.bottom, fDown)};
}

std::string CScreenFolder::PathOf(const std::string& file) const
{
    return FolderPath(screen, resolution) + file;
}

void CScreenFolder::AddImage(const std::string& key, const tagCUTOUT& cutout)
{
    AddTexture(bakery, PathOf(key), PixelsUnder(cutout, Place(cutout.box), resolution));
}

void CScreenFolder::AddItem(const std::string& key, const std::string& name, const RECT& box, bool bFixed)
{
    const RECT rect = Place(box);
    std::ostringstream value;
    value << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ", 0, 0, 0, 0, " << bFixed
          << ", 0, 0, " << name;
    AddSetting(key, value.str());
    ++iItems;
}

void CScreenFolder::AddSetting(const std::string& key, const std::string& value)
{
    lines.push_back({SECTION, key, value});
}

void CScreenFolder::Finish()
{
    // The count is complete only now, yet its line goes first. It covers items alone, so a screen
    // made of settings gets 0.
    lines.insert(lines.begin(), {SECTION, "NumFiles", std::to_string(iItems)});
    bakery.Add(LevelIniPath(screen, resolution), FormatTable(lines));
}

} // namespace Baker
