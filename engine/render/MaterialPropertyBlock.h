#pragma once
// Per-renderer overrides of material properties ("_Color", "_MainTex", ...), so one object can be
// recoloured without touching the material it shares with others. A renderer keeps its own copy.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

class MaterialPropertyBlock {
  public:
    void SetColor(std::string_view name, Color value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value);
    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, Vector4 value);

    // The property, or the fallback when the block does not set it.
    Color GetColor(std::string_view name, Color fallback = Color::clear()) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    float GetFloat(std::string_view name, float fallback = 0) const;
    Vector4 GetVector(std::string_view name, Vector4 fallback = {}) const;
    bool HasColor(std::string_view name) const;
    bool HasTexture(std::string_view name) const;
    bool HasFloat(std::string_view name) const;

    bool isEmpty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }

  private:
    enum class Kind { Color, Texture, Float, Vector };
    struct Entry {
        std::string name;
        Kind kind;
        Vector4 value;
        std::shared_ptr<Texture> texture;
    };
    Entry& Slot(std::string_view name, Kind kind);
    const Entry* Find(std::string_view name, Kind kind) const;
    std::vector<Entry> entries_;
};

}  // namespace engine
