/// The shader manager: builds programs, owns the shader objects, and finds them again by their feature mask.
#pragma once

#include "Common/Core/Files/IniFile.h"
#include "Common/Render/Shaders/Shader.h"

#include <forward_list>
#include <functional>

/// Values of the render state's `dwBackend`.
constexpr uint32_t SHADER_BACKEND_GLSL = 1;

class CShaderMaster : CPinned
{
public:
    virtual ~CShaderMaster() { CShaderMaster::Release(); }

    /// Builds the built-in programs and the bloom shader too.
    virtual bool Init();
    /// Deletes every shader, the bloom shader among them, and the built-in programs.
    virtual void Release();

    /// The GL shader, or 0 with a log line. The extra defines and those of the render switches go before the source.
    static uint32_t CompileShaderFile(uint32_t dwStage, std::string_view path, std::string_view defines = {});
    /// Replaces whatever program the record held.
    static bool BuildProgram(tagPROGRAMINFO& program, std::string_view vertexPath, std::string_view fragmentPath,
                             std::string_view defines = {});
    /// A "#define" line for each `SHADERF_*` bit.
    static std::string GetDefines(uint32_t dwMask);

    /// The shader's `bCreated` tells whether it works. Null only for a `SHADER_MATERIAL` without a name.
    CShader* CreateShader(uint32_t dwType, uint32_t dwMask, std::string_view name, std::string_view defines = {});
    void DeleteShader(CShader* pShader);
    /// A vertex or fragment shader, as the mask says; null when it does not work.
    CShader* CreateShaderFile(uint32_t dwMask, std::string_view name, std::string_view defines = {});
    /// The newest shader that fits, else a new one, else the default of its stage.
    CShader* FindShader(uint32_t dwMask);
    CShader* FindShaderByName(uint32_t dwMask, std::string_view name, std::string_view defines = {});
    /// Creates the library's shaders and those that `Ini` lists in its section "Shaders".
    bool BuildLibrary();
    /// Builds again every shader that shares a bit with the mask.
    void RebuildShaders(uint32_t dwMask);
    void DestroyShaders();
    void ResetShaders(uint32_t dwNewContext);

    /// The current shader; the first of the list while none is selected, or none has the type.
    void SelectShader(CShader* pShader) { pCurrent = pShader; }
    void SelectShaderType(uint32_t dwType);
    CShader* GetShader() const { return pCurrent ? pCurrent : llShaders.pHead; }
    /// Runs the current shader's passes, and draws in each sub-pass.
    void RunPasses(const std::function<void()>& draw);

    /// The world, view, main and light matrices and the eye position.
    static void UploadTransforms(const tagUNIFORMTABLE& table);
    void UploadTransformsToAll() const;
    /// The material's colours, the Fresnel values, the refraction and the global ambient colour.
    static void UploadMaterial(const tagUNIFORMTABLE& table);
    /// The colours of the main light and the point lights, as many as `dwLights`.
    static void UploadLights(const tagUNIFORMTABLE& table, uint32_t dwLights);
    /// The mask with the `SHADERF_LIGHT*` bit for this many lights in place of its own.
    static uint32_t WithLightCount(uint32_t dwMask, uint32_t dwLights);
    /// The `SHADERF_SHADOW*` bit of the render state's shadow mode.
    static uint32_t GetShadowBit();
    static uint32_t HashMask(uint32_t dwMask);

    bool bCreated = false;
    bool bFullLibrary = false; ///< The library is every combination of features, not just the four basic shaders.
    uint32_t dwContext = 0;
    uint32_t dwShadowMask = SHADERF_ANY_SHADOW;
    uint32_t dwLibraryEntries = 0;
    CLL<CShader> llShaders;
    CLinkList llVertexShaders;
    CShader* pDefaultVertex = nullptr;
    CShader* pDefaultFragment = nullptr;
    CIniFile Ini;
    std::string_view definePrefix;
    std::string_view lineEnd;

    static constexpr size_t HASH_BUCKETS = 4096;

private:
    using CBucket = std::forward_list<CShader*>;

    CBucket& BucketOf(uint32_t dwMask) { return Buckets[HashMask(dwMask) % HASH_BUCKETS]; }
    /// An empty name fits every shader.
    CShader* Lookup(uint32_t dwMask, std::string_view name);
    CShader* DefaultFor(uint32_t dwMask) const;
    uint32_t WithCurrentShadow(uint32_t dwMask) const;

    CShader* pCurrent = nullptr;
    std::array<CBucket, HASH_BUCKETS> Buckets;
};

extern std::unique_ptr<CShaderMaster> pShaderMaster;

/// Runs a program, given with its arguments, in the shader folder. Logs what it prints and keeps the window alive
/// meanwhile. Returns its exit code, or 2 when it cannot start.
int32_t RunShaderTool(std::span<const std::string> arguments);
