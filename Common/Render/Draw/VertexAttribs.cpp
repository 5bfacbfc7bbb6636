/*
 * Switches vertex attribute arrays and sets their pointers while keeping a record of both. The
 * enabled arrays are remembered as a bit mask in the render state, so that an ordinary mask change
 * touches just the arrays that differ. Pointers are tracked by a counter instead: code that
 * remembers its value can tell later whether its own pointers may have been replaced.
 */
#include "Common/Render/Draw/VertexAttribs.h"

#include "Common/Core/Log/Log.h"
#include "Common/Render/Device/RenderState.h"

namespace
{
constexpr uint32_t MASKED_SLOTS[] = {VTX_SLOT_POSITION,  VTX_SLOT_NORMAL,      VTX_SLOT_COLOR0,
                                     VTX_SLOT_TEXCOORD0, VTX_SLOT_BLENDWEIGHT, VTX_SLOT_BLENDINDICES};

constexpr std::pair<uint32_t, uint32_t> CLIENT_ARRAY_SLOTS[] = {
    {CLIENT_VERTEX_ARRAY, VTX_SLOT_POSITION},    {CLIENT_NORMAL_ARRAY, VTX_SLOT_NORMAL},
    {CLIENT_COLOR_ARRAY, VTX_SLOT_COLOR0},       {CLIENT_TEXTURE_COORD_ARRAY, VTX_SLOT_TEXCOORD0},
    {CLIENT_WEIGHT_ARRAY, VTX_SLOT_BLENDWEIGHT}, {CLIENT_MATRIX_INDEX_ARRAY, VTX_SLOT_BLENDINDICES},
};

constexpr std::pair<uint32_t, std::string_view> LOGGED_ATTRIBS[] = {
    {VTX_ATTR_POSITION, "VTX_ATTR_POSITION "},
    {VTX_ATTR_NORMAL, "VTX_ATTR_NORMAL "},
    {VTX_ATTR_COLOR0, "VTX_ATTR_COLOR0 "},
    {VTX_ATTR_TEXCOORD0, "VTX_ATTR_TEXCOORD0 "},
};

uint64_t qwPointerEpoch = 1;

void SwitchArray(uint32_t dwSlot, bool bEnable)
{
    if (bEnable)
        glEnableVertexAttribArray(dwSlot);
    else
        glDisableVertexAttribArray(dwSlot);
}

// A value that is not in the table comes back unchanged, so a slot number passes for itself, while
// an unlisted array name stays far above the slot range and the caller drops it. The texture
// coordinate array moves with the current unit: unit 1 gives slot 4.
uint32_t SlotOfArray(uint32_t dwArray)
{
    for (const auto& [dwName, dwSlot] : CLIENT_ARRAY_SLOTS)
        if (dwName == dwArray)
            return dwSlot == VTX_SLOT_TEXCOORD0 ? dwSlot + rsCurrent.dwTexCoordUnit : dwSlot;
    return dwArray;
}
} // namespace

void SetVertexAttribMask(uint32_t dwAttribs, bool bForce)
{
    // Going from the sprite layout (0x0D) to the mesh layout (0x0B) changes 0x06: normals go on
    // and colours off. Forcing sets every bit, so each masked slot is switched again.
    const uint32_t dwChanged = bForce ? UINT32_MAX : dwAttribs ^ rsCurrent.dwAttribArrays;
    for (const uint32_t dwSlot : MASKED_SLOTS)
        if (dwChanged >> dwSlot & 1)
            SwitchArray(dwSlot, dwAttribs >> dwSlot & 1);
    if (dwChanged & VTX_ATTR_TEXCOORD0)
        rsCurrent.dwTexCoordUnit = 0;
    rsCurrent.dwAttribArrays = dwAttribs;
    if (bForce)
        ++qwPointerEpoch;
}

void SetClientState(uint32_t dwArray, bool bEnable)
{
    const uint32_t dwSlot = SlotOfArray(dwArray);
    if (dwSlot >= VTX_SLOT_COUNT)
        return;
    SwitchArray(dwSlot, bEnable);
    // Recorded so that the next unforced mask compares against what is really enabled.
    rsCurrent.dwAttribArrays = (rsCurrent.dwAttribArrays & ~(1u << dwSlot)) | uint32_t{bEnable} << dwSlot;
}

void SetVertexAttribPointer(uint32_t dwSlot, int32_t iSize, uint32_t dwType, uint32_t dwStride, const void* pData)
{
    // Normalising turns a colour byte of 255 into 1.0, while blend indices keep their whole
    // values.
    glVertexAttribPointer(dwSlot, iSize, dwType, dwSlot == VTX_SLOT_COLOR0, static_cast<GLsizei>(dwStride), pData);
    ++qwPointerEpoch;
}

uint64_t GetAttribPointerEpoch()
{
    return qwPointerEpoch;
}

void UnbindVertexBuffers()
{
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void PointAtSpriteVertices(const void* pPosition, const void* pColor, const void* pUV, uint32_t dwStride)
{
    // Must come before the pointers: GL ties each one to the array buffer bound at the time of the
    // call, and takes it for an address when none is bound.
    UnbindVertexBuffers();
    SetVertexAttribPointer(VTX_SLOT_POSITION, 3, GL_FLOAT, dwStride, pPosition);
    SetVertexAttribPointer(VTX_SLOT_TEXCOORD0, 2, GL_FLOAT, dwStride, pUV);
    SetVertexAttribPointer(VTX_SLOT_COLOR0, 4, GL_UNSIGNED_BYTE, dwStride, pColor);
}

void LogVertexAttribs(uint32_t dwAttribs)
{
    CText<128> szLine = "Vtx Attr: ";
    for (const auto& [dwAttrib, name] : LOGGED_ATTRIBS)
        if (dwAttribs & dwAttrib)
            szLine.Append(name);
    LogText(szLine);
}
