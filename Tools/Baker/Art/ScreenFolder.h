/// One screen of the game at one resolution: a folder of images and the Level.ini that places them.
#pragma once

#include "Tools/Baker/Art/Drawing.h"
#include "Tools/Baker/Texts/Table.h"

namespace Baker
{

struct tagRESOLUTION
{
    int iWidth;
    int iHeight;
    const char* szFolder;
};

inline constexpr std::array RESOLUTIONS = {tagRESOLUTION{1136, 640, "0640"}, tagRESOLUTION{1920, 1080, "1080"}};

std::string LevelIniPath(const std::string& screen, const tagRESOLUTION& resolution);

/// The part of a cut-out's canvas that lies under a rectangle of a screen of this resolution.
tagBITMAP PixelsUnder(const tagCUTOUT& cutout, const RECT& rect, const tagRESOLUTION& resolution);

class CScreenFolder
{
public:
    CScreenFolder(CBakery& owner, std::string name, const tagRESOLUTION& size);

    /// The folders of a screen, one for each resolution.
    static std::vector<CScreenFolder> ForAllResolutions(CBakery& owner, const std::string& name);

    const tagRESOLUTION& Resolution() const { return resolution; }

    /// A box of the canvas in this folder's pixels.
    RECT Place(const RECT& box) const;

    /// The name under which the game asks for a file of this folder.
    std::string PathOf(const std::string& file) const;

    void AddImage(const std::string& key, const tagCUTOUT& cutout);

    /// Lists an item. `name` is what the game reads its meaning from; a fixed item is never to be found.
    void AddItem(const std::string& key, const std::string& name, const RECT& box, bool bFixed);

    /// For a screen that has keys of its own in place of items.
    void AddSetting(const std::string& key, const std::string& value);

    /// Adds the Level.ini; the last call.
    void Finish();

private:
    CBakery& bakery;
    std::string screen;
    tagRESOLUTION resolution;
    Table lines;
    int iItems = 0;
};

} // namespace Baker
