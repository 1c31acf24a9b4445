#pragma once
// A runtime with a portrait screen and one canvas, for interface tests.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Screen::SetSize(540, 960);
        canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }
    void TearDown() override { engine::Screen::SetSize(540, 960); }

    // A child rectangle placed by anchors, pivot, position and size.
    engine::RectTransform* Node(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                                engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 pos,
                                engine::Vector2 size) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent, false);
        auto* r = engine::RectTransform::Of(go);
        r->SetAnchors(anchorMin, anchorMax);
        r->SetPivot(pivot);
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(pos);
        return r;
    }
    // A centred image of this size at this position from the parent's centre.
    engine::Image* Box(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                       engine::Vector2 size) {
        auto* r = Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
        return r->gameObject()->AddComponent<engine::Image>();
    }
    void Step(int frames = 1) { rt.RunFrames(frames, 1.0 / 60.0); }

    engine::Runtime rt;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
