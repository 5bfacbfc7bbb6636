/// Moving and culling the nodes of a ".msh" model.
#pragma once

#include "Common/Scene/Mesh/MSHModel.h"

/// Where an update for an actor with that matrix puts the node.
tagMATRIX GetMSHNodeWorld(const tagMSHMODEL& model, const tagMSHNODE& node, const tagMATRIX& mActorWorld);

/// Places the animated nodes by their own clocks, culls every node, fills the render queues and moves the water.
void UpdateMSHModel(tagMSHMODEL& model, const tagMATRIX& mActorWorld);
void StepMSHNodeClocks(tagMSHMODEL& model);
/// Lets finished clocks run again, and undoes any other change to the flags since they were read.
void RestoreMSHNodeFlags(tagMSHMODEL& model);

/// These place and cull a node that has `NODEF_DRIVEN`, and ignore any other.
void DriveMSHNode(const tagMSHMODEL& model, tagMSHNODE& node, const tagMATRIX& mtx);
/// The angles turn it before the matrix does. With a position, the bottom of its box comes to rest there.
void DriveMSHNodeAt(const tagMSHMODEL& model, tagMSHNODE& node, const tagMATRIX& mtx,
                    const std::optional<tagVEC3>& vPosition, const std::optional<tagVEC3>& vAngles);
