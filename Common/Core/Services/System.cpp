/*
 * Hands addresses to the desktop, builds mail addresses, sleeps and starts threads. `SendMail` is
 * `OpenUrl` on the result of `MakeMailUrl`, which collects its pieces in a length-limited buffer.
 */
#include "Common/Core/Services/System.h"

#include "Common/Core/Strings/Strings.h"
#include "Common/Core/Strings/Text.h"
#include "Platform/Crash/Fault.h"
#include "Platform/Shell/Desktop.h"
#include "Platform/System/Clock.h"

namespace
{
constexpr size_t MAX_MAIL_URL = 4095;

/// Adds the pieces whole, so that a cut never splits an escape.
class CMailUrl
{
public:
    void Add(std::string_view piece)
    {
        // Once one piece does not fit, the flag stays set and later pieces are dropped too, even
        // short ones. The result is thus an unbroken beginning of the full address.
        bFull = bFull || url.size() + piece.size() > MAX_MAIL_URL;
        if (!bFull)
            url += piece;
    }

    void AddEncoded(std::string_view text)
    {
        for (const char c : text)
        {
            // These would end a field or start an escape, so "&" goes in as the single piece
            // "%26".
            if (Contains("\r\n?&#%", {&c, 1}))
                Add(CText<4>::Formatted("%%%02X", c));
            else
                Add({&c, 1});
        }
    }

    std::string url;

private:
    bool bFull = false;
};
} // namespace

bool OpenUrl(std::string_view url)
{
    return OpenWithDesktop(std::string(url));
}

std::string MakeMailUrl(std::string_view address, std::string_view subject, std::string_view body)
{
    CMailUrl mail;
    mail.Add("mailto:");
    mail.AddEncoded(address);
    mail.Add("?subject=");
    mail.AddEncoded(subject);
    mail.Add("&body=");
    mail.AddEncoded(body);
    return mail.url;
}

bool SendMail(std::string_view address, std::string_view subject, std::string_view body)
{
    return OpenUrl(MakeMailUrl(address, subject, body));
}

void PlatformMenuHook() {}

void SleepMs(uint32_t dwMilliseconds)
{
    SleepFor(std::chrono::milliseconds(dwMilliseconds));
}

std::jthread StartThread(void (*pfnRun)(void* pArgument), void* pArgument)
{
    return std::jthread([=] {
        // Declared before the call so that it lives until `pfnRun` has returned. The argument is
        // captured as a bare pointer, so what it points to must last as long as the thread uses
        // it.
        const CFaultStack faultStack;
        pfnRun(pArgument);
    });
}
