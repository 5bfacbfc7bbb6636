/// The vertex attributes and their fixed slots in the programs.
#pragma once

#include <cstdint>

/// Each is 1 shifted by its slot.
constexpr uint32_t VTX_ATTR_POSITION = 0x01;
constexpr uint32_t VTX_ATTR_NORMAL = 0x02;
constexpr uint32_t VTX_ATTR_COLOR0 = 0x04;
constexpr uint32_t VTX_ATTR_TEXCOORD0 = 0x08;
constexpr uint32_t VTX_ATTR_TEXCOORD1 = 0x10;
constexpr uint32_t VTX_ATTR_BLENDWEIGHT = 0x20;
constexpr uint32_t VTX_ATTR_BLENDINDICES = 0x40;
constexpr uint32_t VTX_ATTR_AUX = 0x80;

constexpr uint32_t VTX_LAYOUT_SPRITE = VTX_ATTR_POSITION | VTX_ATTR_COLOR0 | VTX_ATTR_TEXCOORD0;
constexpr uint32_t VTX_LAYOUT_MESH = VTX_ATTR_POSITION | VTX_ATTR_NORMAL | VTX_ATTR_TEXCOORD0;

constexpr uint32_t VTX_SLOT_POSITION = 0;
constexpr uint32_t VTX_SLOT_NORMAL = 1;
constexpr uint32_t VTX_SLOT_COLOR0 = 2;
constexpr uint32_t VTX_SLOT_TEXCOORD0 = 3;
constexpr uint32_t VTX_SLOT_TEXCOORD1 = 4;
constexpr uint32_t VTX_SLOT_BLENDWEIGHT = 5;
constexpr uint32_t VTX_SLOT_BLENDINDICES = 6;
constexpr uint32_t VTX_SLOT_AUX = 7;
constexpr uint32_t VTX_SLOT_INSTANCE = 9; ///< The first of the four rows of an instance's matrix.
constexpr uint32_t VTX_SLOT_COUNT = 16;

/// The array names of the fixed-function pipeline, which `SetClientState` maps to slots.
constexpr uint32_t CLIENT_VERTEX_ARRAY = 0x8074;
constexpr uint32_t CLIENT_NORMAL_ARRAY = 0x8075;
constexpr uint32_t CLIENT_COLOR_ARRAY = 0x8076;
constexpr uint32_t CLIENT_TEXTURE_COORD_ARRAY = 0x8078;
constexpr uint32_t CLIENT_WEIGHT_ARRAY = 0x86ad;
constexpr uint32_t CLIENT_MATRIX_INDEX_ARRAY = 0x8844;

/// Enables the arrays of these attributes and disables the others. The second texture coordinates and the auxiliary
/// attribute are left to `SetClientState`. `bForce` distrusts what the render state remembers.
void SetVertexAttribMask(uint32_t dwAttribs, bool bForce = false);
/// Switches one array, given by its slot or its fixed-function name.
void SetClientState(uint32_t dwArray, bool bEnable);

/// Every attribute pointer is set through here, which is how quads know when theirs still hold. Only the colour is
/// normalised.
void SetVertexAttribPointer(uint32_t dwSlot, int32_t iSize, uint32_t dwType, uint32_t dwStride, const void* pData);
/// Grows with each `SetVertexAttribPointer`, and with each forced mask.
uint64_t GetAttribPointerEpoch();

/// Vertices and indices come from main memory from here on.
void UnbindVertexBuffers();
/// Points the attributes of `VTX_LAYOUT_SPRITE` at the fields of a first vertex in main memory.
void PointAtSpriteVertices(const void* pPosition, const void* pColor, const void* pUV, uint32_t dwStride);

void LogVertexAttribs(uint32_t dwAttribs);
