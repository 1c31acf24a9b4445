#pragma once
// Base of the strips the ground manager lays beside a floor: grass, side roads, railways, highways, water.

#include "framework/core/MapObject.h"

namespace Orvik {

class BaseSide : public MapObject {
  public:
    // A crash happened on the floor this side belongs to.
    virtual void OnCrash() {}

  protected:
    BaseSide() = default;
    BaseSide(const BaseSide& other) : MapObject(other) {}
};

}  // namespace Orvik
