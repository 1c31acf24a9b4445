#pragma once
// The kit's shared configuration objects. Each is loaded on first access to Instance() from the game's
// "Settings" data (<settings folder>/<name>.json), or made with its defaults when that file is missing,
// and then initialised once.
//
// The settings folder is $ZANDOR_SETTINGS_DIR when set, else the data/settings folder of the game.

#include <memory>
#include <optional>
#include <string>

namespace HyperCasual {

class IInitializable {
  public:
    virtual ~IInitializable() = default;
    virtual void Init() = 0;
    virtual bool IsInitialized() const = 0;
};

class SettingsObjectBase : public IInitializable {
  public:
    static std::string Directory();
    // Points every settings object at another folder (tests); empty restores the default.
    static void SetDirectory(std::string folder);
    // The text of <folder>/<name>.json; nothing when missing or unreadable (unreadable is logged).
    static std::optional<std::string> ReadSettingsText(const std::string& name);

    void Init() override {}
    bool IsInitialized() const override { return true; }

  protected:
    // Reads the fields this object keeps from its settings document; fields it does not name keep their
    // defaults. A document that is not JSON is logged and leaves every default.
    virtual void LoadSettings(const std::string& /*jsonText*/) {}
    static void LoadInto(SettingsObjectBase& object, const std::string& name);
};

template <class T>
class SettingsObject : public SettingsObjectBase {
  public:
    static T& Instance() {
        auto& slot = Slot();
        if (!slot) {
            slot = std::make_unique<T>();
            LoadInto(*slot, T::kSettingsName);
            slot->Init();
        }
        return *slot;
    }
    // Forgets the instance so the next access loads it again (tests, data wipes).
    static void ResetInstance() { Slot().reset(); }

  private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

}  // namespace HyperCasual
