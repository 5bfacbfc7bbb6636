/// The values that the material, Fresnel and effect uniforms are uploaded from.
#pragma once

#include "Common/Render/Lighting/Material.h"

extern tagVEC4 vMatAmbient;
extern tagVEC4 vMatDiffuse; ///< Also the colour of vertices that have none.
extern tagVEC4 vMatSpecular;
extern tagVEC4 vMatEmissive;
extern float fMatPower;
extern tagVEC4 vAmbientExtra;
extern tagVEC4 vFresnelColor;
extern float fFresnelFuriness;
extern float fFresnelSheen;
extern tagVEC4 vEffectColor0;
extern tagVEC4 vEffectColor1;

void SetShadingDefaults();

/// Takes the diffuse and the ambient colour only, and counts a material change.
void SetMaterialColors(const tagMATERIAL& material);

void SetMatAmbient(const tagVEC4& vColor);
void SetMatDiffuse(const tagVEC4& vColor);
void SetMatSpecular(const tagVEC4& vColor);
void SetMatEmissive(const tagVEC4& vColor);
void SetMatPower(float fPower);
void SetFresnel(const tagVEC4& vColor, float fFuriness, float fSheen);
