/// The application object, through which the shell drives the engine.
#pragma once

#include "Platform/Shell/Shell.h"

class OSWrap : public PVRShell
{
public:
    OSWrap();
    ~OSWrap() override;

    /// Settles the options, the language and the screen size.
    bool StartApp() override;
    bool EndApp() override { return true; }
    /// A failed start shows in `OSEnv.bQuit`.
    bool InitView() override;
    bool CloseView() override;
    bool StepFrame() override;
    /// Dispatches the waiting messages, then hands the shell's keys and the pointer to the engine.
    virtual void PollInput();

    /// One line for each of the engine's options.
    static std::string DescribeEngineOptions();
};

/// The object that exists, if one does.
extern OSWrap* pOSWrap;

std::unique_ptr<OSWrap> CreateOSWrap();

struct tagPLATFORMINFO
{
    uint32_t dwSDK = 0;
    bool bEmulator = false;
    std::string_view language;
    std::string_view packagePath;
    std::string_view localDir;
};

void SetPlatformInfo(const tagPLATFORMINFO& info);
void OnSelectResolution(int32_t iWidth, int32_t iHeight, float fAspect);
