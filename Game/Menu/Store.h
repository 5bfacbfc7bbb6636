/// The shop pages that the game opens in the browser.
#pragma once

/// This title's page; for a title that has none, the publisher's list.
void OpenStorePage();
void OpenPublisherPage();
/// Does nothing for a title without a book.
void OpenBookPage();
