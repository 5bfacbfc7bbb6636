/// The feature bits that say what a shader object is built for.
#pragma once

#include <cstdint>
#include <string>

// Each flag except `SHADERF_LIGHT0` has a bit of its own, so flags combine with `|`. Together they
// fill all 32 bits: a further feature needs a wider type wherever a mask is kept.
constexpr uint32_t SHADERF_INSTANCING = 0x00000001;
constexpr uint32_t SHADERF_SKINNING = 0x00000002;
constexpr uint32_t SHADERF_SKINNINGINV = 0x00000004;
constexpr uint32_t SHADERF_DECALS = 0x00000008;
constexpr uint32_t SHADERF_DIFFUSEMAP = 0x00000010;
constexpr uint32_t SHADERF_DETAILMAP = 0x00000020;
constexpr uint32_t SHADERF_LIGHTMAP = 0x00000040;
constexpr uint32_t SHADERF_NORMALMAP = 0x00000080;
constexpr uint32_t SHADERF_ENVMAP = 0x00000100;
constexpr uint32_t SHADERF_SPECULARMAP = 0x00000200;
constexpr uint32_t SHADERF_DEPTHMAP = 0x00000400;
constexpr uint32_t SHADERF_TEXCOORDSGEN = 0x00000800;
constexpr uint32_t SHADERF_MATERIAL = 0x00001000;
constexpr uint32_t SHADERF_SHADOW = 0x00002000;
constexpr uint32_t SHADERF_SHADOW2 = 0x00004000;
constexpr uint32_t SHADERF_SHADOW3 = 0x00008000;
// Has no bit, so adding it to a mask changes nothing and testing for it with `&` is always false.
constexpr uint32_t SHADERF_LIGHT0 = 0x00000000;
constexpr uint32_t SHADERF_LIGHT1 = 0x00010000;
constexpr uint32_t SHADERF_LIGHT2 = 0x00020000;
constexpr uint32_t SHADERF_LIGHT3 = 0x00040000;
constexpr uint32_t SHADERF_LIGHT4 = 0x00080000;
constexpr uint32_t SHADERF_LIGHT5 = 0x00100000;
constexpr uint32_t SHADERF_REFRACTION = 0x00200000;
constexpr uint32_t SHADERF_WATER = 0x00400000;
constexpr uint32_t SHADERF_NOSPECULAR = 0x00800000;
constexpr uint32_t SHADERF_SFXPASS1 = 0x01000000;
constexpr uint32_t SHADERF_SFXPASS2 = 0x02000000;
constexpr uint32_t SHADERF_SFXPASS3 = 0x04000000;
constexpr uint32_t SHADERF_SFXPASS4 = 0x08000000;
// The top four bits name the stage: vertex or fragment, each with a shadow variant.
constexpr uint32_t SHADERF_VS = 0x10000000;
constexpr uint32_t SHADERF_VSSHADOW = 0x20000000;
constexpr uint32_t SHADERF_PS = 0x40000000;
constexpr uint32_t SHADERF_PSSHADOW = 0x80000000;

// 0xE000, for a test that any of the three bits is set; comparing for equality would ask for all
// of them.
constexpr uint32_t SHADERF_ANY_SHADOW = SHADERF_SHADOW | SHADERF_SHADOW2 | SHADERF_SHADOW3;
// 0x1F0000. Light 0 can't be part of it, so a mask built with that light alone tests as having
// none.
constexpr uint32_t SHADERF_ANY_LIGHT =
    SHADERF_LIGHT1 | SHADERF_LIGHT2 | SHADERF_LIGHT3 | SHADERF_LIGHT4 | SHADERF_LIGHT5;
// 0x30000000, which leaves out both fragment stages.
constexpr uint32_t SHADERF_ANY_VERTEX = SHADERF_VS | SHADERF_VSSHADOW;

/// As in "SHADERF_PS | SHADERF_SFXPASS1".
std::string GetShaderFeatureNames(uint32_t dwMask);
