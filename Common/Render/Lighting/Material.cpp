/*
 * Makes a material current by passing its colours to SetMaterialColors, and remembers the diffuse
 * colour in packed form so that SetMaterialColor can skip a repeat. All three setters end in
 * SetMaterial.
 */
#include "Common/Render/Lighting/Material.h"

#include "Common/Core/Maths/Color.h"
#include "Common/Render/Lighting/Shading.h"

namespace
{
constexpr tagMATERIAL DEFAULT_MATERIAL = {.vDiffuse = {1, 1, 1, 1},
                                          .vAmbient = {0.25f, 0.25f, 0.25f, 1},
                                          .vSpecular = {0.25f, 0.25f, 0.25f, 1},
                                          .vEmissive = {},
                                          .fPower = 10};

// Follows changes made through SetMaterial; SetMatDiffuse writes vMatDiffuse without touching it.
uint32_t dwMaterialColor = 0;
} // namespace

void SetMaterial(const tagMATERIAL* pMaterial)
{
    const tagMATERIAL& material = pMaterial ? *pMaterial : DEFAULT_MATERIAL;
    SetMaterialColors(material);
    dwMaterialColor = PackColor(material.vDiffuse);
}

void SetMaterialColor(uint32_t dwColor)
{
    if (dwColor == dwMaterialColor)
        return;
    SetMaterialColorF(UnpackColor(dwColor));
    // The way through floats may lose a step of a channel.
    dwMaterialColor = dwColor;
}

void SetMaterialColorF(const tagVEC4& vColor)
{
    tagMATERIAL material = DEFAULT_MATERIAL;
    material.vDiffuse = vColor;
    SetMaterial(&material);
}
