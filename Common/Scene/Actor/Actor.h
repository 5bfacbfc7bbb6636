/// One placed instance of a mesh. Actors that name the same file share one model.
///
/// A frame is an update, a draw and an animation step. `Render` does all three, and a scene that draws in passes
/// calls them one by one.
#pragma once

#include "Common/Core/Lists/LinkList.h"
#include "Common/Core/Maths/Color.h"
#include "Common/Core/Sound/SoundManager.h"
#include "Common/Scene/Actor/MeshKinds.h"

#include <optional>

/// Bits of `tagACTORTRANSFORM::dwFlags`.
constexpr uint32_t ACTF_FACE_CAMERA = 0x000002;
constexpr uint32_t ACTF_PAUSED = 0x000004; ///< Stops its own clock, but not those of ".msh" nodes.
constexpr uint32_t ACTF_NO_COLLIDE = 0x000100;
constexpr uint32_t ACTF_HIDDEN = 0x000200;
constexpr uint32_t ACTF_NO_BLENDED = 0x000400; ///< Left out of that pass.
constexpr uint32_t ACTF_NO_SPECIAL = 0x000800;
constexpr uint32_t ACTF_SOUND = 0x100000;   ///< In a sequence: its name is a sound's path.
constexpr uint32_t ACTF_NO_MESH = 0x200000; ///< In a sequence: its name is only a name.

/// The part of an actor that its owner changes from frame to frame.
struct tagACTORTRANSFORM
{
    /// The uniform scale times that of each axis.
    tagVEC3 GetScale() const { return tagVEC3{fScaleX, fScaleY, fScaleZ} * fScale; }
    bool operator==(const tagACTORTRANSFORM&) const = default;

    tagVEC4 vPos = vOrigin[0];
    tagVEC4 vRot = vOrigin[0]; ///< Radians about x, y and z.
    float fScaleX = 1;
    float fScaleY = 1;
    float fScaleZ = 1;
    float fScale = 1;
    float fTime = 0; ///< The animation clock.
    uint32_t dwFlags = 0;
};

/// What an update works out from the transform.
struct tagACTORBOUNDS
{
    float fRadius = 0; ///< Of the bounding sphere about the position.
    float fRadius2 = 0;
    tagMATRIX mWorld = mtxIdentity;
    tagMATRIX mScale = mtxIdentity; ///< `mWorld` without the position and the angles.
    tagMATRIX mLocal = mtxIdentity; ///< The point test takes its offset through it.
    tagVEC4 vBoxMin = vOrigin[0];   ///< The model's box under `mScale`.
    tagVEC4 vBoxMax = vOrigin[0];
    bool bHit = false; ///< The result of the last point test, or collision with another actor.
    int32_t nVisible = VISIBILITY_PARTIAL;
    int32_t nVisible2 = VISIBILITY_PARTIAL; ///< For a second view; `RenderBlendedOnly` goes by it.
};

struct tagPALMPOSE
{
    tagVEC4 vPos;
    tagVEC3 vAngles;
};

class CActor : public tagACTORTRANSFORM, public tagACTORBOUNDS, public tagMESHCALLBACKS
{
public:
    CActor();
    CActor(const CActor& other);
    explicit CActor(std::string_view path);
    CActor& operator=(const CActor&) = delete;
    ~CActor();

    /// As good as new: it lets go of its model and its sound.
    void Reset();
    /// Shares the model of an actor of this kind whose name begins with the path, or else loads the file.
    bool SetMesh(std::string_view path);
    void FreeModel();
    /// The other's name, model, clock and animation range.
    void ShareModel(const CActor& other);
    /// Everything but the sound.
    void CopyFrom(const CActor& other);
    /// The other's position, rotation and size. The size only when both have a model.
    void CopyPlacement(const CActor& other);

    /// The model as its format's record; null when there is none of that format.
    template <typename TModel>
    TModel* GetModel() const
    {
        return dynamic_cast<TModel*>(pModel.get());
    }

    /// The flags of these are `CALLF_*`.
    void UpdateMatrices(uint32_t dwCallFlags = 0);
    void Update(uint32_t dwCallFlags = 0);
    /// Against the current camera. Returns a `VISIBILITY_*`.
    int32_t Cull(uint32_t dwCallFlags = 0);
    void CullSecond(uint32_t dwCallFlags = 0);
    void StepAnimation(uint32_t dwCallFlags);

    void Render(uint32_t dwColor = COLOR_WHITE, uint32_t dwCallFlags = 0);
    void RenderFacing(uint32_t dwColor = COLOR_WHITE, uint32_t dwCallFlags = 0);
    /// Draws its share of `dwActorPass`. An opaque colour fades out with the fog.
    void RenderPass(uint32_t dwColor = COLOR_WHITE, uint32_t dwCallFlags = 0);
    void RenderBlendedOnly(uint32_t dwColor = COLOR_WHITE, uint32_t dwCallFlags = 0);

    /// In the actor's own frame, against the box of the last update.
    bool ContainsPoint(const tagVEC3& vPoint);

    /// The name and the placement, as a line of the scene ini. Values that the line lacks stay as they are.
    bool LoadIni(uint32_t dwIndex);
    bool LoadIni(std::string_view section);
    void SaveIni(uint32_t dwIndex) const;
    void SaveIni(std::string_view section) const;

    /// Attachment points are the locators "muzzle01", "nozzle01", "palm01" and so on, for the indices from 0.
    uint32_t CountMuzzles() const;
    uint32_t CountNozzles() const;
    bool HasPalm() const;
    /// In world space at the actor's clock, or the origin when there is no such point.
    tagVEC4 GetMuzzle(uint32_t dwIndex) const;
    tagVEC4 GetNozzle(uint32_t dwIndex) const;
    /// Palms go by `mWorld`, so update first.
    tagVEC3 GetPalm(uint32_t dwIndex) const;
    /// Leaves the pose alone when there is no such palm.
    void GetPalmPose(tagPALMPOSE& pose, uint32_t dwIndex) const;

    /// As of the last update; nothing when the next one must not be skipped.
    std::optional<tagACTORTRANSFORM> PrevTransform;
    float fTimeStart = 0; ///< The part of the model's animation that it plays.
    float fTimeEnd = 0;
    uint32_t dwMeshKind = MESH_NONE;
    CModelHandle pModel;
    float fCamDist = 0;       ///< From the camera's eye, at the last cull.
    CTextureHandle htexActor; ///< Goes with the model: shared along with it, and let go with it.
    int32_t nChannel = 0;     ///< Where a sound actor's sound plays; -1 for nowhere.
    CSoundHandle pSoundInfo;
    /// The attachment points of the ".mss" kind.
    std::array<tagVEC4, 8> vMuzzles;
    std::array<tagVEC4, 8> vNozzles;
    std::array<tagMATRIX, 2> mPalms;
    CPath szName; ///< The mesh's path, once it has one.

private:
    void TakeModel(const CActor& other);
    bool HasSize() const;
    bool IsUnmoved() const;
    void FaceCamera();
    void UpdateBounds();
    int32_t GetVisibility() const;
    /// Null when it has no share in `dwActorPass`.
    CDraw GetPassDraw() const;
    void StepClock(uint32_t dwCallFlags);
    void Draw(CDraw pfnCallback, uint32_t dwColor, uint32_t dwCallFlags) const;

    tagLINKNODE* pNode;
};

/// Every live actor, the oldest first.
extern CLinkList llActors;
