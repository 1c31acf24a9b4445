#include <gtest/gtest.h>

#include <memory>

#include "bot/BotPilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"

namespace {

using engine::Vector3;

constexpr double kFrame = 1.0 / 60.0;

int ObstacleLayer() {
    if (const int layer = engine::LayerMask::NameToLayer("Obstacle"); layer >= 0) return layer;
    for (int layer = 8; layer < 32; ++layer)
        if (engine::LayerMask::LayerToName(layer).empty()) {
            engine::LayerMask::SetLayerName(layer, "Obstacle");
            return layer;
        }
    return -1;
}

struct Crossing {
    float trainX;      // where the train's middle is when the pilot starts watching
    float trainSpeed;  // along x; negative drives toward the car's path from the right
    float carSpeed;    // the car drives along +z from z = 0; the railway lies 6 ahead
    bool stops;
    const char* why;
};

// A four-carriage train (one long body) crossing the car's path 6 units ahead. The pilot watches it for
// a few frames, as it would on the course, and gives its verdict for the car standing or driving at 0.
TEST(BotPilot, StopsForATrainThatWouldReachTheCrossingAndOnlyThen) {
    const Crossing cases[] = {
        {40, -30, 0, true, "the train reaches the crossing while the car would be on it"},
        {75, -30, 0, false, "the car is across long before the train comes"},
        {-15, -30, 0, false, "the train has passed the crossing and drives away"},
        {40, -30, 9, true, "a driving car that can still stop before the rails stops"},
        {0, 0, 0, true, "a train standing on the crossing blocks it"},
    };
    for (const Crossing& c : cases) {
        engine::Runtime runtime;
        runtime.AddSystem(std::make_unique<engine::PhysicsSystem>());
        engine::GameObject* train = engine::GameObject::Create("Train");
        train->SetLayer(ObstacleLayer());
        train->AddComponent<engine::BoxCollider>()->SetSize({20, 3, 3});
        train->transform()->SetPosition({c.trainX, 1.5f, 6});
        bot::BotPilot pilot(1.0f, 1);
        bool stop = false;
        // The car keeps its place (a standing car, or the same moment of a driving one) while the
        // train moves; the last verdict counts.
        for (int frame = 0; frame < 10; ++frame) {
            runtime.Step(static_cast<float>(kFrame));
            stop = pilot.ShouldStop(frame * kFrame, {0, 0, 0}, Vector3::forward(), c.carSpeed);
            train->transform()->SetPosition(train->transform()->position() +
                                            Vector3(c.trainSpeed * static_cast<float>(kFrame), 0, 0));
        }
        EXPECT_EQ(stop, c.stops) << c.why;
    }
}

// A car too close to stop before the rails goes on: braking would leave it standing on them.
TEST(BotPilot, CommitsWhenItCanNoLongerStopShortOfTheRails) {
    engine::Runtime runtime;
    runtime.AddSystem(std::make_unique<engine::PhysicsSystem>());
    engine::GameObject* train = engine::GameObject::Create("Train");
    train->SetLayer(ObstacleLayer());
    train->AddComponent<engine::BoxCollider>()->SetSize({20, 3, 3});
    train->transform()->SetPosition({30, 1.5f, 3});
    bot::BotPilot pilot(1.0f, 1);
    bool stop = true;
    for (int frame = 0; frame < 10; ++frame) {
        runtime.Step(static_cast<float>(kFrame));
        stop = pilot.ShouldStop(frame * kFrame, {0, 0, 0}, Vector3::forward(), 9.0f);
        train->transform()->SetPosition(train->transform()->position() +
                                        Vector3(-30 * static_cast<float>(kFrame), 0, 0));
    }
    EXPECT_FALSE(stop);
}

}  // namespace
