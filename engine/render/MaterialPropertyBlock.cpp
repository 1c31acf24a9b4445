/*
 * Keeps named overrides in one flat list, where an entry is identified by its name together with
 * its kind, so a colour and a float of the same name are separate entries. Setters go through
 * Slot, which appends a missing entry, while getters and the Has tests go through Find, which
 * leaves the list alone. Both scan from the front, so the cost grows with the number of entries.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

MaterialPropertyBlock::Entry& MaterialPropertyBlock::Slot(std::string_view name, Kind kind) {
    for (Entry& e : entries_)
        if (e.kind == kind && e.name == name) return e;
    entries_.push_back({std::string(name), kind, {}, nullptr});
    // The reference holds only until the next entry is appended or the list is cleared, so the
    // setters write through it at once.
    return entries_.back();
}

const MaterialPropertyBlock::Entry* MaterialPropertyBlock::Find(std::string_view name, Kind kind) const {
    for (const Entry& e : entries_)
        if (e.kind == kind && e.name == name) return &e;
    return nullptr;
}

void MaterialPropertyBlock::SetColor(std::string_view name, Color v) {
    Slot(name, Kind::Color).value = {v.r, v.g, v.b, v.a};
}
void MaterialPropertyBlock::SetTexture(std::string_view name, std::shared_ptr<Texture> v) {
    Slot(name, Kind::Texture).texture = std::move(v);
}
void MaterialPropertyBlock::SetFloat(std::string_view name, float v) {
    Slot(name, Kind::Float).value.x = v;
}
void MaterialPropertyBlock::SetVector(std::string_view name, Vector4 v) {
    Slot(name, Kind::Vector).value = v;
}

Color MaterialPropertyBlock::GetColor(std::string_view name, Color fallback) const {
    const Entry* e = Find(name, Kind::Color);
    return e ? Color{e->value.x, e->value.y, e->value.z, e->value.w} : fallback;
}
std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(std::string_view name) const {
    const Entry* e = Find(name, Kind::Texture);
    // Null comes back both for an unset name and for one set to a null texture; HasTexture tells
    // them apart.
    return e ? e->texture : nullptr;
}
float MaterialPropertyBlock::GetFloat(std::string_view name, float fallback) const {
    const Entry* e = Find(name, Kind::Float);
    return e ? e->value.x : fallback;
}
Vector4 MaterialPropertyBlock::GetVector(std::string_view name, Vector4 fallback) const {
    const Entry* e = Find(name, Kind::Vector);
    return e ? e->value : fallback;
}
bool MaterialPropertyBlock::HasColor(std::string_view name) const {
    return Find(name, Kind::Color) != nullptr;
}
bool MaterialPropertyBlock::HasTexture(std::string_view name) const {
    return Find(name, Kind::Texture) != nullptr;
}
bool MaterialPropertyBlock::HasFloat(std::string_view name) const {
    return Find(name, Kind::Float) != nullptr;
}

}  // namespace engine
