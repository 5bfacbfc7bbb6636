/*
 * Stores the shading values as globals. The setters make no GL call: a new value takes effect when
 * code such as UploadMaterial or ApplyLighting next reads it.
 */
#include "Common/Render/Lighting/Shading.h"

#include "Common/Render/Device/RenderState.h"

tagVEC4 vMatAmbient;
tagVEC4 vMatDiffuse;
tagVEC4 vMatSpecular;
tagVEC4 vMatEmissive;
float fMatPower = 0;
tagVEC4 vAmbientExtra;
tagVEC4 vFresnelColor;
float fFresnelFuriness = 0;
float fFresnelSheen = 0;
tagVEC4 vEffectColor0;
tagVEC4 vEffectColor1;

void SetShadingDefaults()
{
    // During start-up SetMaterial(nullptr) comes later and replaces this grey with the default
    // material's colours.
    vMatAmbient = vMatDiffuse = {0.5f, 0.5f, 0.5f, 1};
    vMatSpecular = vMatEmissive = vAmbientExtra = vEffectColor1 = {};
    fMatPower = 0;
    SetFresnel({0.125f, 0.125f, 0.125f, 1}, 4, 8);
    vEffectColor0 = {0.5f, 0.5f, 0.5f, 0.5f};
}

void SetMaterialColors(const tagMATERIAL& material)
{
    // Specular, emissive and power keep their current values, so a material's own have no effect
    // through here.
    vMatDiffuse = material.vDiffuse;
    vMatAmbient = material.vAmbient;
    ++rsCurrent.dwMatChanges;
}

void SetMatAmbient(const tagVEC4& vColor)
{
    vMatAmbient = vColor;
}

void SetMatDiffuse(const tagVEC4& vColor)
{
    vMatDiffuse = vColor;
}

void SetMatSpecular(const tagVEC4& vColor)
{
    vMatSpecular = vColor;
}

void SetMatEmissive(const tagVEC4& vColor)
{
    vMatEmissive = vColor;
}

void SetMatPower(float fPower)
{
    fMatPower = fPower;
}

void SetFresnel(const tagVEC4& vColor, float fFuriness, float fSheen)
{
    vFresnelColor = vColor;
    fFresnelFuriness = fFuriness;
    fFresnelSheen = fSheen;
}
