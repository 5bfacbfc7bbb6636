/*
 * Checks how CreateVertexBuffer lays out vertices, gathers them from a source of another shape and
 * builds quad indices, then draws the results. The layout tests use client memory and a plain TEST
 * without the render fixture, while the later ones run in the fixture. Half floats and padding
 * come from rsCurrent at the moment of creation, so they must be set before it.
 */
#include "Common/Render/Draw/VertexBuffer.h"

#include "Common/Render/Draw/Quads.h"
#include "Common/Render/Textures/Texture.h"
#include "Tests/Support/RenderTest.h"

using namespace testing;

namespace
{
using CVertexBufferTest = CRenderTest;

// Its order differs from that of a buffer and it has no texture coordinates, so each attribute
// must be found by its offset.
struct tagLOOSEVERTEX
{
    uint32_t dwUnused;
    uint32_t dwColor;
    tagVEC3 vPosition;
};

TEST(VertexLayout, AttributesLieInAFixedOrderAndSomeBringOthers)
{
    const auto create = [](uint32_t dwAttribs) {
        return CreateVertexBuffer({.dwAttribs = dwAttribs, .dwVertices = 1, .dwFlags = VBF_CLIENT_MEMORY});
    };
    // The mesh layout has no blend weights, but asking for indices brings them. Position takes 12
    // bytes, weights 16, indices 4, normal 12 and texture coordinates 8, which makes 52.
    const auto pSkinned = create(VTX_LAYOUT_MESH | VTX_ATTR_BLENDINDICES);
    EXPECT_THAT((std::array{pSkinned->BlendWeight.dwOffset, pSkinned->BlendIndices.dwOffset, pSkinned->Normal.dwOffset,
                            pSkinned->TexCoord0.dwOffset, pSkinned->dwStride}),
                ElementsAre(12, 28, 32, 44, 52));
    EXPECT_EQ(create(VTX_ATTR_TEXCOORD1)->dwAttribs, VTX_ATTR_POSITION | VTX_ATTR_TEXCOORD0 | VTX_ATTR_TEXCOORD1);

    // Three halves are filled up to 8 bytes, so position, normal and texture coordinates take 8 +
    // 8 + 4 = 20.
    const CScopedValue halves(rsCurrent.dwHalfAttribs, VTX_LAYOUT_MESH);
    EXPECT_EQ(create(VTX_LAYOUT_MESH)->dwStride, 20);
    // Rounds the 20 bytes up to a multiple of 16.
    const CScopedValue padding(rsCurrent.dwVertexPadding, 16);
    EXPECT_EQ(create(VTX_LAYOUT_MESH)->dwStride, 32);
    // Quad buffers are written through tagQUADVERTEX, so neither halves nor padding may change
    // their stride.
    EXPECT_EQ(CreateQuadBuffer(1)->dwStride, sizeof(tagQUADVERTEX));
}

TEST(VertexLayout, IndicesMakeWholeQuadsAndAnOffsetOfZeroMeansNoAttribute)
{
    // The field at offset 0 is red as well. If the missing colour offset were taken literally, red
    // would show up in the buffer instead of 0.
    const tagLOOSEVERTEX vertex = {TEST_RED, TEST_RED, {1, 2, 3}};
    const auto pBuffer = CreateVertexBuffer({.dwAttribs = VTX_LAYOUT_SPRITE,
                                             .source = {.pData = &vertex, .dwPosition = 8},
                                             .dwVertices = 1,
                                             .dwIndices = 14,
                                             .dwFlags = VBF_CLIENT_MEMORY | VBF_QUAD_INDICES});
    const auto* pIndices = reinterpret_cast<const uint16_t*>(pBuffer->pIndexData.Data());
    // 14 indices hold two whole quads of 6, and the two left over are 0.
    EXPECT_THAT(std::vector(pIndices, pIndices + 14), ElementsAre(0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 0, 0));
    EXPECT_THAT(pBuffer->Vertices<tagQUADVERTEX>()[0], FieldsAre(tagVEC3{1, 2, 3}, 0, tagVEC2{}));
}

TEST(VertexLayout, HalfFloatsAreTruncated)
{
    // -1.9999 stays below 2 instead of rounding to 0xc000, and 0x3p-25, one and a half of the
    // smallest half, becomes 1. Values past the largest finite half, 65504, turn into infinity.
    const std::pair<float, uint16_t> cases[] = {{1, 0x3c00},     {-1.9999f, 0xbfff}, {65504, 0x7bff}, {65520, 0x7c00},
                                                {-0.0f, 0x8000}, {0x1p-14f, 0x0400}, {0x3p-25f, 1},   {NAN, 0x7e00}};
    for (const auto& [fValue, half] : cases)
        EXPECT_EQ(FloatToHalf(fValue), half) << fValue;
}

TEST_F(CVertexBufferTest, TheLogNamesOnlyTheBasicAttributes)
{
    LogVertexAttribs(VTX_ATTR_POSITION | VTX_ATTR_TEXCOORD0 | VTX_ATTR_TEXCOORD1);
    EXPECT_THAT(ReadLog(), EndsWith("Vtx Attr: VTX_ATTR_POSITION VTX_ATTR_TEXCOORD0 \n"));
}

TEST_F(CVertexBufferTest, EveryKindOfBufferDrawsAmongQuadsAndOtherBuffers)
{
    const std::pair<uint32_t, uint32_t> kinds[] = {
        {0, 0}, {VBF_CLIENT_MEMORY, 0}, {VBF_DYNAMIC, 0}, {0, VTX_ATTR_POSITION}};
    Draw2D([&] {
        float x = 0;
        std::vector<CVertexBufferHandle> buffers;
        for (const auto& [dwFlags, dwHalves] : kinds)
        {
            // Here y points up, so 90 to 100 is the top ten rows of the window, just above the red
            // quads.
            const tagLOOSEVERTEX corners[] = {{0, TEST_GREEN, {x, 100, 0}},
                                              {0, TEST_GREEN, {x + 10, 100, 0}},
                                              {0, TEST_GREEN, {x + 10, 90, 0}},
                                              {0, TEST_GREEN, {x, 90, 0}}};
            rsCurrent.dwHalfAttribs = dwHalves;
            buffers.push_back(CreateVertexBuffer(
                {.dwAttribs = VTX_LAYOUT_SPRITE,
                 .source = {.pData = corners, .dwStride = sizeof(tagLOOSEVERTEX), .dwPosition = 8, .dwColor = 4},
                 .dwVertices = 4,
                 .dwIndices = 6,
                 .dwFlags = dwFlags | VBF_QUAD_INDICES}));
            // Only buffers made with a flag keep their vertices in client memory.
            EXPECT_EQ(buffers.back()->dwVertexBytes != 0, dwFlags != 0);
            x += 10;
        }
        x = 0;
        for (const CVertexBufferHandle& pBuffer : buffers)
        {
            // A quad between the buffers makes every draw set its vertex pointers anew, so a stale
            // pointer would show.
            FillRect(BoxToRect(x, 10, 10, 10), TEST_RED);
            // Asks for 5 quads where the buffer holds 1. The surplus must be cut off, which the
            // count confirms: 4 * (2 + 2) = 16 triangles.
            DrawQuadBuffer(*pBuffer, 0, 5);
            x += 10;
        }
        EXPECT_EQ(rsCurrent.dwTris, 16);
    });
    for (int32_t x = 0; x < 40; x += 5)
    {
        EXPECT_EQ(ReadPixel({x, 8}), TEST_GREEN) << x;
        EXPECT_EQ(ReadPixel({x, 15}), TEST_RED) << x;
    }
}
} // namespace
