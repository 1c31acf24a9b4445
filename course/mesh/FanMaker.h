#pragma once
// A triangle fan around one edge point of the first sample: the wedge of a lane marking at a turn.

#include "course/mesh/MeshMaker.h"

namespace Orvik {

class FanMaker : public MeshMaker {
  public:
    FanMaker() = default;
    FanMaker(const FanMaker& other) = default;

  protected:
    void CreateMesh(const MeshInfo& meshInfo) override;
    void SetFirstPoint(const MeshInfo& meshInfo) override;
};

}  // namespace Orvik
