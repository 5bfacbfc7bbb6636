/*
 * Saves glyph lists and atlases to a file and reads them back in a fixed record layout. Writers
 * collect a record in memory and write it in one go. Readers parse into a new object, check it,
 * and swap it with the caller's only on success, so a failed read leaves the caller's object as it
 * was. The field order in each writer and its parser has to stay the same.
 */
#include "Common/Render/Text/GlyphFiles.h"

#include "Common/Core/Files/MemReader.h"
#include "Common/Core/Files/MemWriter.h"
#include "Common/Core/Files/XFile.h"

namespace
{
/// The records have slots where the memory layout of a 32-bit build has pointers or padding.
constexpr size_t POINTER_SLOT = 4;
constexpr size_t CODE_PADDING = 6;
constexpr size_t KERNING_BYTES = 8;
constexpr size_t NODE_BYTES = 12;

// Shared by `WriteGlyph` and `ParseGlyph`, so this order is part of the file format.
constexpr std::array GLYPH_FLOATS = {&tagGLYPH::fAdvanceX, &tagGLYPH::fAdvanceY, &tagGLYPH::s0,
                                     &tagGLYPH::t0,        &tagGLYPH::s1,        &tagGLYPH::t1};

bool WriteAll(tagXF* pFile, const CMemWriter& writer)
{
    return pFile && pXFile->Write(*pFile, writer.bytes) == writer.bytes.size();
}

/// Leaves the file behind what the parser took, or where it was when that gives nothing.
template <typename THandle>
THandle ParseFrom(tagXF* pFile, THandle (*pfnParse)(CMemReader&))
{
    if (!pFile)
        return nullptr;
    // The length of the record is not known beforehand, so the whole rest of the file is read and
    // the position corrected later. With a start at 100 and a parser that takes 340 bytes, the
    // file ends up at 440, or back at 100 after a failure.
    const uint32_t dwStart = CXFile::GetPosition(pFile);
    const CMemBlock rest = CMemBlock::Alloc(CXFile::GetFileSize(pFile) - dwStart);
    // The reader sees only the bytes that really arrived, even when the read falls short.
    CMemReader reader(rest.Bytes().first(pXFile->Read(*pFile, rest.Bytes())));
    THandle pResult = pfnParse(reader);
    pXFile->Seek(*pFile, static_cast<int64_t>(dwStart + (pResult ? reader.Tell() : 0)), XF_SEEK_START);
    return pResult;
}

void WriteGlyph(CMemWriter& writer, const tagGLYPH& glyph)
{
    writer.U16(glyph.code).Zeros(CODE_PADDING);
    writer.U32(glyph.dwWidth).U32(glyph.dwHeight).I32(glyph.iOffsetX).I32(glyph.iOffsetY);
    for (const auto field : GLYPH_FLOATS)
        writer.F32(glyph.*field);
    writer.Zeros(POINTER_SLOT).I32(glyph.iOutlineType).F32(glyph.fOutlineThickness);
    // The kerning pairs vary in number, so their count goes ahead of them and a glyph's record has
    // no fixed size.
    writer.U32(VectorSize(*glyph.pKerning));
    for (const tagKERNING& pair : *glyph.pKerning)
        writer.U32(pair.code).F32(pair.fKerning);
}

CGlyphHandle ParseGlyph(CMemReader& reader)
{
    CGlyphHandle pGlyph = CreateGlyph();
    if (!pGlyph)
        return nullptr;
    tagGLYPH& glyph = *pGlyph;
    glyph.code = reader.U16();
    reader.Skip(CODE_PADDING);
    glyph.dwWidth = reader.U32();
    glyph.dwHeight = reader.U32();
    glyph.iOffsetX = reader.I32();
    glyph.iOffsetY = reader.I32();
    for (const auto field : GLYPH_FLOATS)
        glyph.*field = reader.F32();
    reader.Skip(POINTER_SLOT);
    glyph.iOutlineType = reader.I32();
    glyph.fOutlineThickness = reader.F32();

    const uint32_t dwPairs = reader.U32();
    // The count comes from the file, so it is checked against the data before the vector grows to
    // it.
    if (!reader.Require(dwPairs, KERNING_BYTES) || !VectorResize(*glyph.pKerning, dwPairs))
        return nullptr;
    // Braces evaluate from left to right, so the code is read before the kerning; a call with
    // parentheses would not promise that order.
    for (tagKERNING& pair : *glyph.pKerning)
        pair = {static_cast<char16_t>(reader.U32()), reader.F32()};
    return pGlyph;
}

CGlyphVectorHandle ParseGlyphs(CMemReader& reader)
{
    CGlyphVectorHandle pGlyphs = CreateGlyphVector();
    const uint32_t dwCount = reader.U32();
    // An empty list is refused, as the check at the end looks at the first glyph.
    if (!pGlyphs || dwCount == 0)
        return nullptr;
    for (uint32_t i = 0; i < dwCount; ++i)
    {
        // A glyph that fails to parse arrives as null, which `AppendGlyph` answers with null, and
        // the whole list is dropped.
        if (!AppendGlyph(*pGlyphs, ParseGlyph(reader)))
            return nullptr;
    }
    return VectorGet(*pGlyphs, 0)->code == GLYPH_WHITE ? std::move(pGlyphs) : nullptr;
}

/// The packer relies on nodes that span the atlas from border to border without a gap.
bool IsSoundSkyline(const tagGLYPHATLAS& atlas)
{
    // Adds up the widths from the left border on. For a width of 256 the nodes {1, 13, 10} and
    // {11, 1, 244} give 1 + 10 + 244 = 255, the column of the right border. An empty skyline
    // fails, as x stays at 1. The 64 bits keep large widths from a file from overflowing the sum.
    int64_t x = 1;
    for (const tagATLASNODE& node : *atlas.pNodes)
    {
        if (node.x != x || node.iWidth <= 0 || node.y < 1 || node.y >= int64_t{atlas.dwHeight})
            return false;
        x += node.iWidth;
    }
    return x == atlas.dwWidth - 1;
}

CGlyphAtlasHandle ParseAtlas(CMemReader& reader)
{
    reader.Skip(POINTER_SLOT);
    const uint32_t dwWidth = reader.U32();
    const uint32_t dwHeight = reader.U32();
    const uint32_t dwDepth = reader.U32();
    const uint32_t dwUsed = reader.U32();
    reader.Skip(2 * POINTER_SLOT);
    const uint32_t dwNodes = reader.U32();
    // The size is multiplied in 64 bits, so that large sides cannot wrap to a small product, and
    // is compared with the data before anything is allocated for it.
    if (dwDepth == 0 || !reader.Require(dwNodes, NODE_BYTES) || !reader.Require(uint64_t{dwWidth} * dwHeight, dwDepth))
        return nullptr;

    // This also refuses sides and depths that an atlas cannot have, and leaves a skyline of one
    // node that the file's nodes replace.
    CGlyphAtlasHandle pAtlas = CreateGlyphAtlas(dwWidth, dwHeight, dwDepth);
    if (!pAtlas || !VectorResize(*pAtlas->pNodes, dwNodes))
        return nullptr;
    pAtlas->dwUsed = dwUsed;
    for (tagATLASNODE& node : *pAtlas->pNodes)
        node = {reader.I32(), reader.I32(), reader.I32()};
    return reader.Read(pAtlas->Texels()) && IsSoundSkyline(*pAtlas) ? std::move(pAtlas) : nullptr;
}
} // namespace

bool WriteGlyphCache(const tagVECTOR<tagGLYPH*>& glyphs, tagXF* pFile)
{
    CMemWriter writer;
    writer.U32(VectorSize(glyphs));
    for (const tagGLYPH* pGlyph : glyphs)
        WriteGlyph(writer, *pGlyph);
    return WriteAll(pFile, writer);
}

bool ReadGlyphCache(tagVECTOR<tagGLYPH*>& glyphs, tagXF* pFile)
{
    const CGlyphVectorHandle pRead = ParseFrom(pFile, ParseGlyphs);
    if (!pRead)
        return false;
    // The old glyphs move into `pRead` and are deleted with it on return, so pointers to them end
    // here.
    std::swap(glyphs, *pRead);
    return true;
}

bool WriteGlyphAtlas(const tagGLYPHATLAS& atlas, tagXF* pFile)
{
    CMemWriter writer;
    writer.Zeros(POINTER_SLOT).U32(atlas.dwWidth).U32(atlas.dwHeight).U32(atlas.dwDepth).U32(atlas.dwUsed);
    writer.Zeros(2 * POINTER_SLOT).U32(VectorSize(*atlas.pNodes));
    for (const tagATLASNODE& node : *atlas.pNodes)
        writer.I32(node.x).I32(node.y).I32(node.iWidth);
    return WriteAll(pFile, writer.Bytes(atlas.Texels()));
}

bool ReadGlyphAtlas(tagGLYPHATLAS& atlas, tagXF* pFile)
{
    const CGlyphAtlasHandle pRead = ParseFrom(pFile, ParseAtlas);
    if (!pRead)
        return false;
    // The old texture goes with `pRead`, too. The new one was filled when the atlas was still
    // blank, hence the upload that follows.
    std::swap(atlas, *pRead);
    UploadGlyphAtlas(atlas);
    return true;
}
