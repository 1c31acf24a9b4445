#pragma once
// A measuring aid for tuning rhythms: count beats between a start and an end and log the rate.

#include "framework/core/SingletonBehaviour.h"

namespace Orvik {

class BpmChecker : public SingletonBehaviour<BpmChecker> {
  public:
    BpmChecker() = default;
    BpmChecker(const BpmChecker& other) : SingletonBehaviour<BpmChecker>(other) {}

    void Init() { count = 0; }
    void Increase() { ++count; }
    void StartMeasure();
    // Logs "bpm: <beats per minute> time: <seconds>"; answers the beats per minute.
    float EndMeasure();
    int Count() const { return count; }

  private:
    int count = 0;
    float startTime = 0;
};

}  // namespace Orvik
