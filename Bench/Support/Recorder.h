/// Watches the engine's GL calls, which the linker sends through here, to learn exactly what a frame draws.
#pragma once

#include "Bench/Bare/Recording.h"
#include "Platform/System/Handle.h"

#include <functional>
#include <map>
#include <span>
#include <string>

/// Keeps a copy of every texture that is uploaded while it lives, so it is made before the game starts. There is one at
/// a time.
class CRecorder : CPinned
{
public:
    CRecorder();
    ~CRecorder();

    /// Writes what the function draws to a file for `CBareLoop`, with every texture that the game holds.
    void Record(const std::function<void()>& drawFrame, const std::string& path);

    void OnUpload(const tagBARETEXTURE& texture, const void* pTexels);
    /// Three indices for each triangle, into the arrays that the attributes point at.
    void OnDraw(std::span<const uint16_t> indices);

private:
    struct tagUPLOAD
    {
        tagBARETEXTURE texture;
        std::vector<uint8_t> texels;
    };

    void Save(const std::string& path) const;

    std::map<GLuint, tagUPLOAD> uploads;
    std::vector<tagBAREVERTEX> vertices;
    std::vector<tagBAREDRAW> draws;
    bool bRecording = false;
};
