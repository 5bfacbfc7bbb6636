/// Bitmaps as the files that the engine's texture loaders read.
#pragma once

#include "Tools/Baker/Art/Bitmap.h"
#include "Tools/Baker/Bakery.h"

namespace Baker
{

/// Adds the texture of this logical name. A small one is a PNG. A large one is a JPEG, which loads several times as
/// fast, with a grey "_a.jpg" beside it unless it is opaque.
void AddTexture(CBakery& bakery, const std::string& name, const tagBITMAP& bitmap);

/// The colours and the alpha.
std::string EncodePng(const tagBITMAP& bitmap);

/// The alpha alone, as grey; the engine draws such a picture as a white shape.
std::string EncodeAlphaPng(const tagBITMAP& bitmap);
std::string EncodeAlphaJpeg(const tagBITMAP& bitmap);

} // namespace Baker
