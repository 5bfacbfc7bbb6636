/*
 * Builds linked GLSL programs from pairs of shader files and keeps each one's uniform locations in
 * a record. `CreateBuiltinPrograms` drives the work: `BuildProgram` compiles both files, fixes the
 * attribute slots, links, then looks the uniforms up. The switches in `rsCurrent` and `bFog` go
 * into the source text as defines, so a change to one reaches those defines only through a new
 * build. `UseProgram` and `DeleteProgram` change `pCurProgram` and GL's current program together,
 * which the uniform uploads depend on.
 */
#include "Common/Render/Shaders/Program.h"

#include "Common/Core/Files/XFile.h"
#include "Common/Core/Log/Log.h"
#include "Common/Core/Strings/Strings.h"
#include "Common/Render/Device/Fog.h"
#include "Common/Render/Device/Matrices.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Draw/VertexAttribs.h"
#include "Common/Render/Shaders/PostEffects.h"
#include "Common/Render/Shaders/ShaderMaster.h"
#include "Common/Render/Shaders/UniformFinder.h"

tagPROGRAMINFO prgBasic;
tagPROGRAMINFO prgSkinning;
tagPROGRAMINFO prgTerrain;
tagPROGRAMINFO prgSprite;
tagPROGRAMINFO* pCurProgram = nullptr;

namespace
{
struct tagBUILTIN
{
    tagPROGRAMINFO* pProgram;
    std::string_view vertexPath;
    std::string_view fragmentPath;
};

constexpr tagBUILTIN BUILTIN_PROGRAMS[] = {
    {&prgBasic, "Data/Shaders/BasicVS.gl", "Data/Shaders/BasicPS.gl"},
    {&prgSkinning, "Data/Shaders/SkinningVS.gl", "Data/Shaders/BasicPS.gl"},
    {&prgTerrain, "Data/Shaders/TerrainVS.gl", "Data/Shaders/TerrainPS.gl"},
    {&prgSprite, "Data/Shaders/SpriteVS.gl", "Data/Shaders/SpritePS.gl"},
};

struct tagATTRIBUTE
{
    uint32_t dwSlot;
    const char* szName;
};

// Every program gets the same slots, so vertex data set up by slot fits whichever of them is
// current. The instance data takes four slots in a row. GL ignores a name that a program does not
// use.
constexpr tagATTRIBUTE ATTRIBUTES[] = {
    {VTX_SLOT_POSITION, "vPosition"},
    {VTX_SLOT_BLENDWEIGHT, "vBlendWeight"},
    {VTX_SLOT_NORMAL, "vNormal"},
    {VTX_SLOT_COLOR0, "vColor0"},
    {VTX_SLOT_BLENDINDICES, "vBlendIndices"},
    {VTX_SLOT_TEXCOORD0, "vTexCoord0"},
    {VTX_SLOT_TEXCOORD1, "vTexCoord1"},
    {VTX_SLOT_INSTANCE, "vTexCoord2"},
    {VTX_SLOT_INSTANCE + 1, "vTexCoord3"},
    {VTX_SLOT_INSTANCE + 2, "vTexCoord4"},
    {VTX_SLOT_INSTANCE + 3, "vTexCoord5"},
};

std::string GetSwitchDefines()
{
    // Lighting and specular are inverted: their define appears when the switch is off. With
    // lighting and fog on and the other switches off, the text is `#define _NOSPECULAR` and
    // `#define _FOG`, each on its own line.
    const std::pair<bool, std::string_view> switches[] = {
        {rsCurrent.bInstancing, "#define _INSTANCING\n"},
        {!rsCurrent.bLighting, "#define _NOLIGHT\n"},
        {!rsCurrent.bSpecular, "#define _NOSPECULAR\n"},
        {rsCurrent.bFresnel, "#define _FRESNEL\n"},
        {bFog, "#define _FOG\n"},
        {rsCurrent.bAlphaTest, "#define _ALPHAKILL\n"},
    };
    std::string text;
    for (const auto& [bOn, line] : switches)
        text += bOn ? line : "";
    return text;
}

/// Checks a compile or a link, whose queries GL spells alike, and logs a failure below its heading.
bool CheckBuild(GLuint dwObject, GLenum dwStatus, PFNGLGETSHADERIVPROC pfnGet, PFNGLGETSHADERINFOLOGPROC pfnGetLog,
                std::string heading, std::string_view defines)
{
    GLint iSucceeded = GL_FALSE;
    pfnGet(dwObject, dwStatus, &iSucceeded);
    if (iSucceeded)
        return true;

    // GL counts the closing null in this length, so the buffer holds the whole log.
    GLint iLength = 0;
    pfnGet(dwObject, GL_INFO_LOG_LENGTH, &iLength);
    std::string infoLog(iLength, '\0');
    pfnGetLog(dwObject, iLength, nullptr, infoLog.data());
    if (!defines.empty())
        heading.append("\n").append(defines);
    Log(LOG_ERROR, "%s\n%s", heading.c_str(), infoLog.c_str());
    return false;
}

// Needs a linked program, since GL assigns the locations at the link. `mBones` is looked up both
// as a whole array and element by element.
void FindUniforms(tagPROGRAMINFO& program)
{
    const CUniformFinder finder(program.dwProgram);
    finder.Find({{program.vFeatures, "vFeatures"},
                 {program.mWorld, "mWorld"},
                 {program.mView, "mView"},
                 {program.mWorldView, "mWorldView"},
                 {program.mProjection, "mProjection"},
                 {program.mMain, "mMain"},
                 {program.mTexture, "mTexture"},
                 {program.mBones, "mBones"}});
    finder.FindElements(program.mBone, "mBones");
    finder.Find({{program.vFogData, "vFogData"}, {program.vFogColor, "vFogColor"}, {program.LightCtrl, "LightCtrl"}});
    finder.FindLights(program.LightInfo);
    program.Fresnel = finder.FindFresnel();
    finder.Find({{program.sDiffuse, "sDiffuse"},
                 {program.sDetail, "sDetail"},
                 {program.sLight, "sLight"},
                 {program.sEnv, "sEnv"},
                 {program.sRoughColor, "sRoughColor"},
                 {program.sRoughLightMap, "sRoughLightMap"},
                 {program.sRoughNormalMap, "sRoughNormalMap"},
                 {program.sRoughSplatMap, "sRoughSplatMap"},
                 {program.sDetail1, "sDetail1"},
                 {program.sDetail2, "sDetail2"},
                 {program.sDetail3, "sDetail3"},
                 {program.sDetail4, "sDetail4"}});
    finder.FindBloom(program);
}

// The uploads go to GL's current program, so `program` must already be in use.
void SetStartValues(const tagPROGRAMINFO& program)
{
    SetUniformVec4(program.LightCtrl, 0, 1, fAlphaRef, fFogCoef);
    SetUniformVec4(program.vFogData, 0, 0, 0, 1);
    SetUniformVec4v(program.vFogColor, vFogRGBA);
    SetMeshSamplers(program);
}
} // namespace

uint32_t CShaderMaster::CompileShaderFile(uint32_t dwStage, std::string_view path, std::string_view defines)
{
    const std::string heading = std::string("\nShader error!\n").append(path);
    const CMemBlock file = pXFile->ReadAll(path);
    if (!file)
    {
        Log(LOG_ERROR, "%s\nCould NOT load file!", heading.c_str());
        return 0;
    }

    std::string source(defines);
    // The built-in `defines` have no line end, so one is added; otherwise the first switch would
    // run into them, as in `#define _PSL#define _FOG`. Switch lines bring their own. All of this
    // stands ahead of the file's text, so the file can test the names from its first line.
    source.append(defines.empty() ? "" : "\n").append(GetSwitchDefines()).append(AsText(file.Bytes()));
    const char* szSource = source.c_str();
    const GLuint dwShader = glCreateShader(dwStage);
    glShaderSource(dwShader, 1, &szSource, nullptr);
    glCompileShader(dwShader);
    if (CheckBuild(dwShader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, heading, defines))
        return dwShader;
    glDeleteShader(dwShader);
    return 0;
}

bool CShaderMaster::BuildProgram(tagPROGRAMINFO& program, std::string_view vertexPath, std::string_view fragmentPath,
                                 std::string_view defines)
{
    // Clears the record first, so that a failure at any later step leaves it unbuilt, with 0 for
    // the program and `NO_UNIFORM` for the locations.
    DeleteProgram(program);
    const GLuint dwVertex = CompileShaderFile(GL_VERTEX_SHADER, vertexPath, defines);
    const GLuint dwFragment = dwVertex ? CompileShaderFile(GL_FRAGMENT_SHADER, fragmentPath, defines) : 0;
    // A stage that is attached lives on until its program is deleted.
    const CScopeExit deleteStages([&] {
        glDeleteShader(dwVertex);
        glDeleteShader(dwFragment);
    });
    // Covers both stages: the fragment file is not compiled when the vertex stage failed.
    if (!dwFragment)
        return false;

    program.dwProgram = glCreateProgram();
    glAttachShader(program.dwProgram, dwVertex);
    glAttachShader(program.dwProgram, dwFragment);
    // Slots bound by name take effect at the next link, so this has to precede `glLinkProgram`.
    for (const tagATTRIBUTE& attribute : ATTRIBUTES)
        glBindAttribLocation(program.dwProgram, attribute.dwSlot, attribute.szName);
    glLinkProgram(program.dwProgram);

    const std::string heading = std::string("\nProgram error!\n").append(vertexPath).append("\n").append(fragmentPath);
    if (!CheckBuild(program.dwProgram, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, heading, defines))
    {
        DeleteProgram(program);
        return false;
    }
    FindUniforms(program);
    return true;
}

void UseProgram(tagPROGRAMINFO& program)
{
    // Keeps the address, not a copy, so the record must stay in place while it is current.
    pCurProgram = &program;
    glUseProgram(program.dwProgram);
}

void DeleteProgram(tagPROGRAMINFO& program)
{
    // GL only marks a program for deletion while it is current, so it is put out of use first.
    if (pCurProgram == &program)
    {
        pCurProgram = nullptr;
        glUseProgram(0);
    }
    if (program.dwProgram)
        glDeleteProgram(program.dwProgram);
    program = {};
}

void CreateBuiltinPrograms()
{
    const std::string_view defines = rsCurrent.bPixelLighting ? "#define _PSL" : "#define _VSL";
    for (const tagBUILTIN& builtin : BUILTIN_PROGRAMS)
    {
        // A failed build is logged and the loop goes on: the record is then empty, and selecting
        // it puts GL on program 0.
        CShaderMaster::BuildProgram(*builtin.pProgram, builtin.vertexPath, builtin.fragmentPath, defines);
        // Matrices are uploaded when they are set, which a new program has missed.
        UseProgram(*builtin.pProgram);
        UploadMatrices();
    }
    UseProgram(prgBasic);
    SetStartValues(prgBasic);

    if (!pShaderMaster)
        return;
    pShaderMaster->DeleteShader(pBloomShader);
    // The cast is not checked, so `CreateShader` has to return a `CShaderBloom` for this code.
    // `dwType` could not confirm it, as `CShaderPipeline` carries the same one.
    pBloomShader = static_cast<CShaderBloom*>(pShaderMaster->CreateShader(SHADER_BLOOM, SHADERF_PS, "BloomPS.fpo"));
}

// Leaves `pBloomShader` alone. If one of the four was current, `pCurProgram` is null afterwards.
void DeleteBuiltinPrograms()
{
    for (const tagBUILTIN& builtin : BUILTIN_PROGRAMS)
        DeleteProgram(*builtin.pProgram);
}
