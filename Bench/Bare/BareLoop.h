/// The least that draws a recorded frame: SDL, one vertex buffer that never changes, and two one-line shaders.
#pragma once

#include "Bench/Bare/Recording.h"
#include "Platform/System/Handle.h"

#include <map>
#include <string>

struct SDL_Window;

/// Has a window and a context of its own, so it can take turns with the game in one process.
class CBareLoop : CPinned
{
public:
    /// Leaves the context current that was so before, if there was one.
    explicit CBareLoop(const std::string& recordingPath);
    ~CBareLoop();

    /// Makes its context the current one until the scope is left.
    auto Enter()
    {
        MakeCurrent(own);
        return CScopeExit([this] { MakeCurrent(outer); });
    }

    /// Returns once the picture is complete.
    void DrawFrame();

private:
    struct tagCONTEXT
    {
        SDL_Window* pWindow = nullptr;
        void* pContext = nullptr;
    };

    struct tagMATERIAL
    {
        GLuint dwTexture = 0;
        GLuint dwProgram = 0;
    };

    static void MakeCurrent(const tagCONTEXT& context);
    void OpenWindow();
    void LoadTextures(std::istream& file);
    void Draw(const tagBAREDRAW& draw) const;

    tagCONTEXT outer;
    tagCONTEXT own;
    GLuint dwFramebuffer = 0;
    std::vector<tagBAREDRAW> draws;
    std::map<GLuint, tagMATERIAL> materials; ///< By the names that the draws use.
};
