/// The loader of each texture format. Each makes a GL texture on unit 0 from a file and returns its name, or returns
/// 0 and changes nothing. Of the record it fills all but the GL name and the flags.
#pragma once

#include "Common/Render/Textures/Texture.h"

uint32_t LoadJpegTexture(std::string_view path, tagITEXINFO* pTexture);
uint32_t LoadPngTexture(std::string_view path, tagITEXINFO* pTexture);
uint32_t LoadDdsTexture(std::string_view path, tagITEXINFO* pTexture);
uint32_t LoadKtxTexture(std::string_view path, tagITEXINFO* pTexture);
uint32_t LoadPvrTexture(std::string_view path, tagITEXINFO* pTexture);
