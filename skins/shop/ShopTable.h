#pragma once
// The tabbed shop's catalogue: each tab a table of entries bought with coins or won by an achievement.
// Ownership uses the garage's key form (shop type number, "_", unique key), so an entry whose unique key
// is a garage skin's name in the same group shares its owned state.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace Orvik::Skin {

enum class ShopType : int32_t { Skin = 0, Skin2 = 1 };
enum class SkinItemType : int32_t { Coin = 0, Achievement = 1 };

// "Skin", "Skin2", or the number.
std::string ShopTypeName(ShopType type);

// What the shop needs of an achievement of the services kit.
class Achievement {
  public:
    virtual ~Achievement() = default;
    virtual bool IsUnlocked() const = 0;
    // 1 when unlocked, else current ÷ target.
    virtual float GetRatio() const = 0;
    // "current/target".
    virtual std::string GetRatioText() const = 0;
    virtual std::string GetDescription() const = 0;
};

struct SkinInfo {
    int order = 0;
    int price = 0;
    std::string uniqueKey = "Skin";
    engine::Ref<engine::GameObject> mySkin;
    std::shared_ptr<engine::Sprite> thumbnail;
    engine::Color myColor = engine::Color::white();
    std::shared_ptr<Achievement> achievement;
    bool isHide = false;

    SkinItemType MyItemType() const { return achievement ? SkinItemType::Achievement : SkinItemType::Coin; }
};

struct ShopTable {
    ShopType shopType = ShopType::Skin;
    std::vector<SkinInfo> skinList;
};

}  // namespace Orvik::Skin
