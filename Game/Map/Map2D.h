/// The map between levels. It shows a marker for each scene that the player has come to.
#pragma once

#include "Game/Level/Level2D.h"
#include "Game/Screen/ViewCamera.h"

class CMap2D : public CLevel2D
{
public:
    /// Shows the markers that have been reached, and sets the view moving to the newest.
    void Start() override;
    /// Leaves for the level or the main menu through a fade-out.
    void Update() override;
    void Render() override;

    bool bLoaded = false; ///< Loading has been tried.
    bool bActive = false; ///< `cv` is the map's camera.
    std::optional<tagVIEWCAM> cvMap;
    tagVIEWCAM cvGame; ///< The camera that the map has taken the place of.

private:
    void LookAt(const tagLEVELITEM& marker);
    void PickScene(POINT ptTap) const;
};

extern std::unique_ptr<CMap2D> pMap2D;

/// Swap the map's own view in and out, so that it is still there at the next visit.
void SaveMapCamera();
void RestoreMapCamera();
