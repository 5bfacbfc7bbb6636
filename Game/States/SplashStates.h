/// The states that show one picture over the whole screen: the logos, the title, and the outro with the credits.
#pragma once

void UpdateLogos();
void UpdateTitle();
/// Serves both the menu's credits and the end of the game.
void UpdateCredits();
void RenderSplashScreen();

void ReleaseSplashScreen();
