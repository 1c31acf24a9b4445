/*
 * Makes copies of the environment's materials and tints them from the colour entry that the
 * current level selects. Awake settles the environment and then calls Refresh, which builds the
 * copies, while the colour and texture getters look the entry up again on each call. So after a
 * level change Refresh has to run, or the materials keep the old look while the getters already
 * return the new one. Without an entry the getters fall back to plain values.
 */
#include "course/environment/EnvironmentManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"
#include "framework/core/GameStructure.h"
#include "progress/LevelManager.h"

namespace Orvik {

using engine::Color;
using engine::Material;

namespace {
// Without an environment (a broken content set) the world still draws, in plain colours.
constexpr Color kFallbackSky{0.75f, 0.9f, 1.0f, 1.0f};

std::shared_ptr<Material> CopyOf(const std::shared_ptr<Material>& source, const char* name) {
    // Copied by value, so that setting a colour or texture later changes this level's material and
    // leaves the loaded asset as it was.
    if (source) return std::make_shared<Material>(*source);
    auto made = std::make_shared<Material>(engine::ShaderKind::Lit, name);
    return made;
}

Color GroundKey(const engine::Gradient& g, size_t index) {
    const auto& keys = g.colorKeys();
    if (keys.empty()) return Color::white();
    // Past the end the last key is used: with a single key, index 1 gives key 0, so both ground
    // stripes get the same colour.
    return keys[index < keys.size() ? index : keys.size() - 1].color;
}
}  // namespace

void EnvironmentManager::Awake() {
    // When this check fails nothing is loaded and the material members are left unset.
    if (!CheckInstance()) return;
    SetParent(GameStructure::Type::Manager);
    if (!myEnvironment) myEnvironment = engine::Resources::Load<Environment>(Environment::ResourcePath);
    if (!myEnvironment)
        engine::Debug::LogError(std::string("error. no environment at ") + Environment::ResourcePath +
                                "; the world is drawn in plain colours");
    Refresh();
}

int EnvironmentManager::Level() const {
    LevelManager* levels = LevelManager::Instance();
    return levels ? levels->CurrentLevel() : 0;
}

const ColorSchema::ColorInfo* EnvironmentManager::ColorInfoOf(int level) const {
    if (!myEnvironment || myEnvironment->ColorCount() == 0) return nullptr;
    const int count = myEnvironment->ColorCount();
    // The second modulo keeps negative levels in range: with 5 entries, level 7 gives 2 and level
    // -1 gives (-1 + 5) % 5 = 4.
    const int index = ((level % count) + count) % count;
    // Points into the asset's own list, so the result is valid only as long as that list is
    // neither resized nor destroyed.
    return &myEnvironment->colorSchema->colorList[static_cast<size_t>(index)];
}

const ColorSchema::ColorInfo* EnvironmentManager::CurrentColorInfo() const {
    return ColorInfoOf(Level());
}

Color EnvironmentManager::CurrentColor() const {
    const auto* info = CurrentColorInfo();
    return info ? info->fogColor : kFallbackSky;
}
engine::Gradient EnvironmentManager::CurrentFloorColor() const {
    const auto* info = CurrentColorInfo();
    return info ? info->background : engine::Gradient();
}
std::shared_ptr<engine::Texture2D> EnvironmentManager::MyRoadTexture() const {
    const auto* info = CurrentColorInfo();
    return info ? info->myRoadTexture : nullptr;
}
std::shared_ptr<engine::Texture2D> EnvironmentManager::RoadTexture() const {
    const auto* info = CurrentColorInfo();
    return info ? info->roadTexture : nullptr;
}
std::shared_ptr<engine::Texture2D> EnvironmentManager::DotRoadTexture() const {
    const auto* info = CurrentColorInfo();
    return info ? info->dotRoadTexture : nullptr;
}
Color EnvironmentManager::TreeColor() const {
    const auto* info = CurrentColorInfo();
    return info ? info->treeColor : Color::white();
}
Color EnvironmentManager::GrassColor() const {
    const auto* info = CurrentColorInfo();
    return info ? info->grassColor : Color::white();
}

void EnvironmentManager::Refresh() {
    Environment empty;
    // `env` may refer to `empty`, whose null materials make CopyOf build plain Lit ones; `empty`
    // must therefore live until the copies are made.
    const Environment& env = myEnvironment ? *myEnvironment : empty;
    groundColorMat = CopyOf(env.groundColorMat, "GroundColor");
    groundColorMat2 = CopyOf(env.groundColorMat2, "GroundColor2");
    playerRoadMat = CopyOf(env.playerRoadMat, "PlayerRoad");
    sideRoadMat = CopyOf(env.sideRoadMat, "SideRoad");
    additionalLineMat = CopyOf(env.additionalLineMat, "AdditionalLine");
    deepGroundMat = CopyOf(env.deepGroundMat, "DeepGround");
    treeMat = CopyOf(env.treeMat, "Tree");
    grassMat = CopyOf(env.grassMat, "Grass");

    const ColorSchema::ColorInfo* info = CurrentColorInfo();
    if (!info) {
        if (myEnvironment) engine::Debug::LogError("error. the environment has no colour schema entries");
        // The material pointers are already set by now, so users get usable, untinted materials.
        return;
    }
    groundColorMat->SetColor("_Color", GroundKey(info->background, 0));
    groundColorMat2->SetColor("_Color", GroundKey(info->background, 1));
    playerRoadMat->SetTexture("_MainTex", info->myRoadTexture);
    sideRoadMat->SetTexture("_MainTex", info->roadTexture);
    additionalLineMat->SetTexture("_MainTex", info->dotRoadTexture);
    // The second ground colour with 0.1 taken off red, green and blue, so 0.5 becomes 0.4; alpha
    // is unchanged.
    deepGroundMat->SetColor("_Color", GroundKey(info->background, 1) - Color(0.1f, 0.1f, 0.1f, 0.0f));
    treeMat->SetColor("_Color", info->treeColor);
    grassMat->SetColor("_Color", info->grassColor);
}

}  // namespace Orvik
