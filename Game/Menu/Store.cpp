/*
 * Opens web pages according to the title's flags: the store page is the publisher's list or an
 * address made with AppInfo.szCode.
 */
#include "Game/Menu/Store.h"

#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Services/System.h"
#include "Game/Setup/Title.h"

void OpenStorePage()
{
    if (GetTitle().bPublisherStore)
        OpenPublisherPage();
    else
        OpenUrl(CPath::Formatted("https://store.example.com/apps/%s", AppInfo.szCode.CStr()));
}

void OpenPublisherPage()
{
    OpenUrl("https://store.example.com/search?publisher=QXR");
}

void OpenBookPage()
{
    if (GetTitle().bBookShop)
        OpenUrl("https://books.example.com/YAMR");
}
