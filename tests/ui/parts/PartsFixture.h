/*
 * Gives each test a runtime, a canvas of fixed size and helpers that put widgets on it, and moves
 * time in steps of a sixtieth of a second. The canvas is made in SetUp, before the helpers parent
 * anything to it.
 */
#pragma once
// A canvas and helpers that make widgets the way the scene does: the drawing component first, then the
// widget.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace partstest {

constexpr double kFrame = 1.0 / 60.0;

class PartsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Screen::SetSize(540, 960);
        canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    }
    engine::GameObject* Object(const std::string& name, engine::Vector2 size = {200, 100}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(canvas->transform(), false);
        engine::RectTransform::Of(go)->SetSizeDelta(size);
        return go;
    }
    // T is added last so that it finds the image already on its object. The same order holds for
    // the text helper.
    template <class T>
    T* ImageWidget(const std::string& name, engine::Vector2 size = {200, 100}) {
        engine::GameObject* go = Object(name, size);
        go->AddComponent<engine::Image>();
        return go->AddComponent<T>();
    }
    template <class T>
    T* TextWidget(const std::string& name, const std::string& text = "",
                  engine::Color color = engine::Color::white()) {
        engine::GameObject* go = Object(name, {600, 120});
        auto* t = go->AddComponent<engine::Text>();
        // Text and colour are set before T is added, so the widget meets its scene values when it
        // is made.
        t->SetText(text);
        t->color = color;
        return go->AddComponent<T>();
    }
    // Durations turn into frames at 60 a second, so half a second takes 30.
    void Step(int frames = 1) { rt.RunFrames(frames, kFrame); }

    engine::Runtime rt;
    engine::Canvas* canvas = nullptr;
};

}  // namespace partstest
