/// The current material. Its diffuse colour tints whatever is drawn without vertex colours.
#pragma once

#include "Common/Core/Maths/Vector.h"

#include <cstdint>

struct tagMATERIAL
{
    tagVEC4 vDiffuse;
    tagVEC4 vAmbient;
    tagVEC4 vSpecular;
    tagVEC4 vEmissive;
    float fPower = 0;
};

/// Null means the default material.
void SetMaterial(const tagMATERIAL* pMaterial);
/// The default material with another diffuse colour. Does nothing when that colour is current.
void SetMaterialColor(uint32_t dwColor);
void SetMaterialColorF(const tagVEC4& vColor);
