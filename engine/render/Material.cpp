/*
 * Stores a material's named properties. "_Color" and "_MainTex" lead to their own members, while
 * other names live in extras_, searched in order by name and kind. Setters overwrite a match or
 * append an entry; getters fall back to clear, null or zero.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(ShaderKind shader, std::string name) : name_(std::move(name)), shader_(shader) {}

std::shared_ptr<Material> Material::Create(ShaderKind shader, Color color, std::string name) {
    auto m = std::make_shared<Material>(shader, std::move(name));
    m->SetColor(color);
    return m;
}

Material::Extra* Material::FindExtra(std::string_view name, int kind) {
    // Kind is part of the key, so one name can hold a colour and a float side by side. The pointer
    // is good only until extras_ next grows.
    for (Extra& e : extras_)
        if (e.kind == kind && e.name == name) return &e;
    return nullptr;
}

const Material::Extra* Material::FindExtra(std::string_view name, int kind) const {
    for (const Extra& e : extras_)
        if (e.kind == kind && e.name == name) return &e;
    return nullptr;
}

void Material::SetColor(std::string_view name, Color value) {
    // Kept out of extras_ so that color() and the named getter can't disagree.
    if (name == "_Color") return SetColor(value);
    if (Extra* e = FindExtra(name, 0)) {
        e->color = value;
        return;
    }
    extras_.push_back({std::string(name), value, 0, nullptr, 0});
}

Color Material::GetColor(std::string_view name) const {
    if (name == "_Color") return color_;
    const Extra* e = FindExtra(name, 0);
    return e ? e->color : Color::clear();
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
    if (name == "_MainTex") return SetMainTexture(std::move(value));
    if (Extra* e = FindExtra(name, 2)) {
        e->texture = std::move(value);
        return;
    }
    extras_.push_back({std::string(name), {}, 0, std::move(value), 2});
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    if (name == "_MainTex") return mainTexture_;
    const Extra* e = FindExtra(name, 2);
    return e ? e->texture : nullptr;
}

void Material::SetFloat(std::string_view name, float value) {
    // Floats have no reserved names: setting "_Color" here adds a float entry and leaves color_
    // alone.
    if (Extra* e = FindExtra(name, 1)) {
        e->value = value;
        return;
    }
    extras_.push_back({std::string(name), {}, value, nullptr, 1});
}

float Material::GetFloat(std::string_view name) const {
    const Extra* e = FindExtra(name, 1);
    return e ? e->value : 0.0f;
}

bool Material::HasProperty(std::string_view name) const {
    if (name == "_Color" || name == "_MainTex") return true;
    // Kind is ignored, so a name set only as a float counts, though GetColor still returns clear
    // for it.
    for (const Extra& e : extras_)
        if (e.name == name) return true;
    return false;
}

}  // namespace engine
