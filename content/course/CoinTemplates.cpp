/*
 * Defines the coin and the coin groups as templates under resource paths. The coin is a full model
 * with a trigger and sounds, while a group is an empty object with one spawner whose fields select
 * the variant. No coins are placed here; that is left to the spawner components.
 */
#include "content/course/CoinTemplates.h"

#include "content/course/TemplateParts.h"
#include "course/coins/BigCoinSpawner.h"
#include "course/coins/Coin.h"
#include "course/coins/CoinSpawner.h"
#include "course/coins/ForwardCoinSpawner.h"
#include "course/coins/RideCoinSpawner.h"
#include "course/coins/TwoCoinSpawner.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/SphereCollider.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// A gold disc standing on its edge, a rim a little darker; it spins about the world up axis.
GameObject* BuildCoin() {
    GameObject* root = GameObject::CreateTemplate("Coin");
    auto* coin = root->AddComponent<Orvik::Coin>();
    coin->getSE = engine::Resources::Load<engine::AudioClip>("Sounds/Coin");
    coin->getBigSE = engine::Resources::Load<engine::AudioClip>("Sounds/BigCoin");
    auto* trigger = root->AddComponent<engine::SphereCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(1.2f);  // 0.6 around a coin at its scale of 0.5
    GameObject* disc = TemplateChild(root, "Model");
    disc->transform()->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    disc->transform()->SetLocalPosition({0, 0, 0.09f});
    LowPolyMesh m;
    m.AddCylinder({0, 0, 0}, 0.9f, 0.9f, 0.18f, 14, Color::Hex(0xE0A100));
    // The brighter face starts 0.02 lower and is 0.04 thicker than the rim disc, so its ends don't
    // lie in the same plane as the rim's, where the two colours would flicker.
    m.AddCylinder({0, -0.02f, 0}, 0.68f, 0.68f, 0.22f, 14, Color::Hex(0xFFD23F));
    DrawModel(disc, m, "CoinModel");
    return root;
}

// Creates an object with a single spawner and lets setUp write its fields before the template is
// returned. The generic lambdas receive the concrete spawner type, so setting a field that spawner
// lacks fails to compile.
template <class Spawner, class SetUp>
GameObject* Group(const char* name, SetUp setUp) {
    GameObject* root = GameObject::CreateTemplate(name);
    setUp(root->AddComponent<Spawner>());
    return root;
}

}  // namespace

void CoinTemplates::Register() {
    using engine::Resources::RegisterTemplate;
    // Inside this method Coin means the path constant of the class, not the coin component.
    RegisterTemplate(Coin, BuildCoin);
    RegisterTemplate(Arc, [] {
        return Group<Orvik::CoinSpawner>("CoinArc", [](auto* s) { s->putBigCoinOnLast = true; });
    });
    RegisterTemplate(PraiseArc, [] {
        return Group<Orvik::CoinSpawner>("CoinArcPraise", [](auto* s) {
            s->putBigCoinOnLast = true;
            s->hasPraise = true;
        });
    });
    // Up to three coins, set through the spawner's own limits; the other fields keep their
    // defaults.
    RegisterTemplate(BigArc, [] {
        return Group<Orvik::BigCoinSpawner>("BigCoinArc", [](auto* s) {
            s->diffHeight = 1;
            s->maxPutCount = 3;
        });
    });
    // The empty set-up leaves the spawner's defaults in force, so changing those defaults changes
    // this group, and also the fields that the praised row below doesn't set.
    RegisterTemplate(Row, [] { return Group<Orvik::ForwardCoinSpawner>("CoinRow", [](auto*) {}); });
    RegisterTemplate(PraiseRow, [] {
        return Group<Orvik::ForwardCoinSpawner>("CoinRowPraise", [](auto* s) {
            s->hasPraise = true;
            s->putBigCoinOnLast = true;
        });
    });
    RegisterTemplate(Trail, [] {
        return Group<Orvik::RideCoinSpawner>("CoinTrail", [](auto* s) { s->putBigCoinOnLast = true; });
    });
    RegisterTemplate(Riders, [] { return Group<Orvik::TwoCoinSpawner>("CoinRiders", [](auto*) {}); });
}

}  // namespace content
