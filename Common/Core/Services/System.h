/// Small services of the system: the browser, the mail program, sleeping and threads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <thread>

/// True when the browser was started.
bool OpenUrl(std::string_view url);

/// A "mailto:" address of at most 4095 characters, in which no text can add a field.
std::string MakeMailUrl(std::string_view address, std::string_view subject, std::string_view body);
/// Opens a new message in the user's mail program; true when that was started.
bool SendMail(std::string_view address, std::string_view subject, std::string_view body);

/// Where a store shows its own screens as a menu opens. The desktop has none.
void PlatformMenuHook();

void SleepMs(uint32_t dwMilliseconds);
/// The handle joins the thread when it is destroyed.
std::jthread StartThread(void (*pfnRun)(void* pArgument), void* pArgument);
