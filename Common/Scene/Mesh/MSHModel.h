/// The ".msh" format: world geometry, animated parts, locators and water, with the lighting in the vertex colours.
///
/// Static nodes stay where loading put them, whatever the actor does. Node clocks, matrices and render queues belong
/// to the model, so a draw shows the last update by any of its actors.
#pragma once

#include "Common/Render/Draw/GLBuffer.h"
#include "Common/Scene/Mesh/Model.h"
#include "Platform/Collision/Model.h"

/// Bits of `tagMSHNODE::dwFlags`.
constexpr uint32_t NODEF_ANIMATED = 0x00010000;
constexpr uint32_t NODEF_RUN_ONCE = 0x00020000;
constexpr uint32_t NODEF_LOOP = 0x00040000;
constexpr uint32_t NODEF_FINISHED = 0x00080000; ///< Takes the place of `NODEF_RUN_ONCE` at the clock's end.
constexpr uint32_t NODEF_DUMMY = 0x00100000;    ///< Without vertices it is placed by a matrix of its own.
constexpr uint32_t NODEF_WATER = 0x00200000;
constexpr uint32_t NODEF_DRIVEN = 0x00800000; ///< Placed by `DriveMSHNode`, not by the update.
constexpr uint32_t NODEF_INVISIBLE = 0x01000000;
constexpr uint32_t NODEF_TWO_LIGHTS = 0x02000000; ///< The queued draws tell the program so.
constexpr uint32_t NODEF_SLERP = 0x10000000;      ///< Turns and moves smoothly between keyframes.
constexpr uint32_t NODEF_LERP = 0x20000000;       ///< Only moves smoothly.
constexpr uint32_t NODEF_NO_COLLISION = 0x80000000;

/// Bits of `tagMSHNODE::dwQueryFlags`.
constexpr uint32_t NODEQ_NEAR = 0x10000000;    ///< Met the last broad phase.
constexpr uint32_t NODEQ_CONTACT = 0x20000000; ///< Was touched in the last exact query.

/// Bytes into a vertex, which starts with its position.
constexpr size_t MSH_COLOR_OFFSET = 12;
constexpr size_t MSH_UV_OFFSET = 16;

struct tagMSHSUBMESH
{
    /// How many indices it draws.
    uint64_t IndexCount() const;

    uint32_t dwMaterial = 0;
    uint32_t dwPrimitives = 0;
    uint32_t dwStatTriangles = 0; ///< What the frame's statistic counts.
    uint32_t dwPrimitive = 0;     ///< `GL_TRIANGLES` or `GL_TRIANGLE_STRIP`.
    uint32_t dwFirstIndex = 0;    ///< Among those of its node.
};

struct tagMSHNODE
{
    /// The box's minimum and maximum under the world matrix.
    tagVEC3 WorldMin() const { return TransformPoint(corners[0], mWorld); }
    tagVEC3 WorldMax() const { return TransformPoint(corners[4], mWorld); }
    void UpdateCenter() { vCenter = ToVec4(Vec3Lerp(WorldMin(), WorldMax(), 0.5f)); }
    /// In view, and not the water, which has a draw of its own.
    bool IsShownSolid() const { return iVisibility != VISIBILITY_CULLED && !(dwFlags & NODEF_WATER); }
    /// The identity for a node that is not animated.
    const tagMATRIX& Keyframe(uint32_t dwFrame) const { return aKeyframes.empty() ? mtxIdentity : aKeyframes[dwFrame]; }

    uint32_t dwFlags = 0;
    int32_t iVisibility = VISIBILITY_PARTIAL;
    float fClock = 0;
    float fClockEnd = 0;
    CBoxCorners corners;
    uint32_t dwVertices = 0;
    uint32_t dwIndices = 0;
    std::span<const tagMSHSUBMESH> submeshes;
    tagVEC4 vCenter; ///< Of the bounding sphere, in world space.
    float fRadius = 0;
    float fRadius2 = 0;
    uint32_t dwSavedFlags = 0;
    tagMATRIX mWorld;
    std::vector<tagMATRIX> aKeyframes;
    std::unique_ptr<Opcode::Model> pKitModel;
    /// Its shares of the model's copies; empty when it was loaded with collision off.
    std::span<const tagVEC3> collisionVertices;
    std::span<const uint32_t> collisionIndices;
    size_t vertexOffset = 0; ///< Bytes into the model's vertex buffer.
    CGLBuffer IndexBuffer;
    uint32_t dwQueryFlags = 0;
    CMeshName szName;
};

struct tagMSHMODEL : tagMODEL
{
    /// Also removes `pCDMesh` from the collision world.
    ~tagMSHMODEL() override;

    std::vector<tagMSHNODE> aNodes;
    std::vector<tagMSHSUBMESH> aSubmeshes;
    uint32_t dwStride = 0;
    CGLBuffer VertexBuffer;
    tagMATRIX mModel; ///< From the file's axes to the engine's.

    tagMSHNODE* pWaterNode = nullptr;
    float fWaterPhase = 0;
    uint32_t dwWaterColor = 0; ///< With 0 the water shows its vertex colours.

    tagCDMESHINFO* pCDMesh = nullptr;         ///< The entry from `CCDWorld::AddMesh`.
    std::vector<tagMSHNODE*> aCollisionNodes; ///< Those that got a tree.
};

/// For a model that nobody holds a reference to.
void FreeMSHModel(tagMSHMODEL* pModel);

/// Null for a file that is missing or damaged. With collision on, the model registers with the collision world.
CHandle<tagMSHMODEL, FreeMSHModel> LoadMSHModel(std::string_view path);
