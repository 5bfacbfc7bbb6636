/// An actor's life: its model, its copies and its line in the scene ini.
#include "Common/Scene/Actor/Actor.h"

#include "Common/Core/Files/IniFile.h"
#include "Common/Core/Strings/Scanner.h"
#include "Common/Core/Strings/Strings.h"
#include "Common/Scene/SceneSettings.h"

#include <algorithm>

// The constructor adds each actor and the destructor takes it out, so SetMesh can search here for
// a model that is already loaded.
CLinkList llActors;

namespace
{
constexpr std::string_view ACTOR_KEY = "Actor";
using CActorLine = CText<1024>;

// Pads to four digits, so 7 gives "Actor0007". Larger indices just grow longer, up to 15
// characters for the highest 32-bit value.
CText<16> GetSectionName(uint32_t dwIndex)
{
    return CText<16>::Formatted("Actor%04u", dwIndex);
}

const CActor* FindModelHolder(uint32_t dwKind, std::string_view path)
{
    for (const tagLINKNODE& node : llActors)
    {
        const CActor* pActor = node.As<CActor>();
        // An actor whose load failed keeps the path as its name but has no model, so the name
        // alone is not enough.
        if (pActor->pModel && pActor->dwMeshKind == dwKind && StartsWithNoCase(pActor->szName, path))
            return pActor;
    }
    return nullptr;
}
} // namespace

CActor::CActor() : pNode(llActors.AddTail(this))
{
    Reset();
}

// Delegates to the default constructor so that the copy gets a list node of its own instead of the
// other's.
CActor::CActor(const CActor& other) : CActor()
{
    CopyFrom(other);
}

CActor::CActor(std::string_view path) : CActor()
{
    SetMesh(path);
}

// Leaves the list before the members let go of the model, so no search can find an actor that is
// half destroyed.
CActor::~CActor()
{
    llActors.Remove(pNode);
}

void CActor::Reset()
{
    FreeModel();
    // The qualified assignments reset one base at a time to its default member values. This one
    // also clears the clock and the flags.
    tagACTORTRANSFORM::operator=({});
    tagACTORBOUNDS::operator=({});
    fTimeStart = fTimeEnd = 0;
    dwMeshKind = MESH_NONE;
    nChannel = 0;
    pSoundInfo.reset();
    szName.Format("Actor 0x%08x", static_cast<uint32_t>(reinterpret_cast<uintptr_t>(this)));
}

bool CActor::SetMesh(std::string_view path)
{
    // Comes first for two reasons: it clears the callbacks that are set below, and without a model
    // this actor cannot be found as its own holder.
    FreeModel();
    const tagMESHKIND& kind = FindMeshKind(path);
    dwMeshKind = kind.dwKind;
    tagMESHCALLBACKS::operator=(kind.callbacks);

    if (const CActor* pHolder = FindModelHolder(dwMeshKind, path))
        TakeModel(*pHolder);
    else
    {
        pModel = kind.pfnLoad ? kind.pfnLoad(path) : nullptr;
        szName.Assign(path);
    }
    // On failure the new name, kind and callbacks stay, but `pModel` is null and the old end time
    // is kept.
    if (pModel)
        fTimeEnd = pModel->fTimeEnd;
    return pModel != nullptr;
}

void CActor::FreeModel()
{
    pModel.reset();
    htexActor.reset();
    tagMESHCALLBACKS::operator=({});
    // Makes the next Update run in full even if the transform has not changed since.
    PrevTransform.reset();
}

// Takes references of its own to the model and texture, so either actor may go first. The
// callbacks come along because they belong to the mesh kind.
void CActor::TakeModel(const CActor& other)
{
    szName = other.szName;
    dwMeshKind = other.dwMeshKind;
    pModel = AddRefModel(other.pModel.get());
    htexActor = other.htexActor ? AddRefTexture(other.htexActor.get()) : nullptr;
    tagMESHCALLBACKS::operator=(other);
}

void CActor::ShareModel(const CActor& other)
{
    TakeModel(other);
    fTime = other.fTime;
    fTimeStart = other.fTimeStart;
    fTimeEnd = other.fTimeEnd;
    PrevTransform.reset();
}

void CActor::CopyFrom(const CActor& other)
{
    ShareModel(other);
    tagACTORTRANSFORM::operator=(other);
    tagACTORBOUNDS::operator=(other);
    // Must follow ShareModel, which clears it. Since the matrices and bounds were copied as well,
    // an unmoved copy may skip its first update.
    PrevTransform = other.PrevTransform;
}

void CActor::CopyPlacement(const CActor& other)
{
    vPos = other.vPos;
    vRot = other.vRot;
    // Keeps fScale times fUnitScale equal for both: a scale of 2 with units of 0.5 becomes 4 for a
    // model with units of 0.25. A unit scale of 0 is left out because it is the divisor.
    if (pModel && other.pModel && pModel->fUnitScale != 0)
        fScale = other.fScale * other.pModel->fUnitScale / pModel->fUnitScale;
}

bool CActor::LoadIni(uint32_t dwIndex)
{
    return LoadIni(GetSectionName(dwIndex));
}

// Sets the name but loads no mesh; that takes a call to SetMesh. The fields are read in the order
// in which SaveIni writes them, so change both together.
bool CActor::LoadIni(std::string_view section)
{
    if (!pSceneIni->FindKey(section, ACTOR_KEY))
        return false;
    const CActorLine szLine = pSceneIni->GetValue(section, ACTOR_KEY);
    CScanner scanner(szLine);
    scanner.Read(szName).Read(vPos.x).Read(vPos.y).Read(vPos.z).Read(vRot.x).Read(vRot.y).Read(vRot.z);
    scanner.Read(fScale).Read(fScaleX).Read(fScaleY).Read(fScaleZ).Read(dwFlags);
    return true;
}

void CActor::SaveIni(uint32_t dwIndex) const
{
    SaveIni(GetSectionName(dwIndex));
}

void CActor::SaveIni(std::string_view section) const
{
    // A space would end the name when the line is read, and the numbers would be lost.
    CPath szWord = szName;
    std::ranges::replace(szWord.Chars(), ' ', '_');
    // Four decimals are kept, so 1.23456 is read back as 1.2346. The flags go out as a signed
    // number, negative when the top bit is set.
    const auto szLine = CActorLine::Formatted("%s %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f %d", szWord.CStr(),
                                              vPos.x, vPos.y, vPos.z, vRot.x, vRot.y, vRot.z, fScale, fScaleX, fScaleY,
                                              fScaleZ, static_cast<int32_t>(dwFlags));
    pSceneIni->SetString(section, ACTOR_KEY, szLine.View());
}
