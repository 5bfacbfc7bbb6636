/*
 * Writes named events to the log and times those that are begun and ended. A begun event waits in
 * a list under its key until its end logs the elapsed seconds and removes it, so a second end logs
 * no time. Events that are never ended stay in the list.
 */
#include "Common/Core/Log/Tracking.h"

#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Clock/FrameTimer.h"
#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Lists/List.h"
#include "Common/Core/Log/Log.h"
#include "Common/Core/Strings/Strings.h"

namespace
{
using CEventKey = CText<256>;
using CEventText = CText<1024>;

struct tagTRKEVT
{
    double fStart = 0;
    CEventKey szName;
    tagTRKEVT* pPrev = nullptr;
    tagTRKEVT* pNext = nullptr;
};

CLL<tagTRKEVT> llTrackEvents;

CEventKey KeyOf(std::string_view name)
{
    // With the code "ab", the event "start" becomes "ab_start".
    return CEventKey::Formatted("%s_%s", AppInfo.szCode.CStr(), CEventKey(name).CStr());
}

tagTRKEVT* FindEvent(std::string_view key)
{
    return llTrackEvents.FindIf([&](const tagTRKEVT& event) { return EqualsNoCase(event.szName, key); });
}

void LogEvent(std::string_view name, const CEventText& szText)
{
    Log(LOG_NORMAL, ">>> %s %s", KeyOf(name).CStr(), szText.CStr());
}

void EndEvent(std::string_view name, const CEventText& szText)
{
    const CEventKey szKey = KeyOf(name);
    tagTRKEVT* pEvent = FindEvent(szKey);
    // LogEvent adds the prefix itself, so it gets the plain name and not the key.
    if (!pEvent)
        return LogEvent(name, szText);
    UpdateFrameTimer();
    // An event begun at 10.0 and ended at 12.5 shows "(2.50 s)".
    Log(LOG_NORMAL, ">>> %s (%.2f s) %s", szKey.CStr(), GetTimeSeconds() - pEvent->fStart, szText.CStr());
    llTrackEvents.Remove(pEvent);
}
} // namespace

void TrackEvent(std::string_view name)
{
    LogEvent(name, {});
}

void TrackEvent(std::string_view name, const char* szFormat, ...)
{
    CEventText szText;
    va_list args;
    va_start(args, szFormat);
    szText.FormatV(szFormat, args);
    va_end(args);
    LogEvent(name, szText);
}

void TrackEventBegin(std::string_view name)
{
    const CEventKey szKey = KeyOf(name);
    // Reusing the record keeps each key in the list once, so the first match is the only one.
    tagTRKEVT* pEvent = FindEvent(szKey);
    if (!pEvent)
        pEvent = llTrackEvents.AddNew();
    // Without memory the event goes untimed, and its end is logged as if it had never begun.
    if (!pEvent)
        return;
    UpdateFrameTimer();
    pEvent->fStart = GetTimeSeconds();
    pEvent->szName = szKey;
}

void TrackEventEnd(std::string_view name)
{
    EndEvent(name, {});
}

void TrackEventEnd(std::string_view name, const char* szFormat, ...)
{
    CEventText szText;
    va_list args;
    va_start(args, szFormat);
    szText.FormatV(szFormat, args);
    va_end(args);
    // The finished text is later printed through "%s", so it is not formatted a second time.
    EndEvent(name, szText);
}
