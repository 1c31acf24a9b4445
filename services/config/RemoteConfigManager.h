#pragma once
// Game values looked up by key, with defaults, and members of scene components bound to keys. The
// provider is the settings document the ad layer downloads once per launch (its "<key>_String" and
// "<key>_Int" preferences): a key the document never sent answers the caller's default.
//
// Binding without reflection: a component that takes part implements IRemoteConfigurable and registers
// each bound member with its key (the member's name when the key is empty) and default.

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "services/ads/conditions/TimeSpanValue.h"
#include "services/config/RemoteConfigBinding.h"
#include "services/storage/SettingsObject.h"

namespace HyperCasual::RemoteConfig {

class RemoteConfigManager;

// What a bound component hands to the manager: one call per bound member.
class RemoteConfigRegistry {
  public:
    void Bool(const std::string& key, bool& member);
    void Long(const std::string& key, long long& member);
    void Double(const std::string& key, double& member);
    void String(const std::string& key, std::string& member);

  private:
    friend class RemoteConfigManager;
    explicit RemoteConfigRegistry(RemoteConfigManager& manager) : manager_(manager) {}
    RemoteConfigManager& manager_;
};

class IRemoteConfigurable {
  public:
    virtual void RegisterRemoteConfigValues(RemoteConfigRegistry& registry) = 0;

  protected:
    ~IRemoteConfigurable() = default;
};

// A record read from one key's JSON text.
struct RemoteConfigJson {
    std::string Json;
    std::string ConfigKey;
};

class RemoteConfigManager : public SettingsObject<RemoteConfigManager> {
  public:
    static constexpr const char* kSettingsName = "RemoteConfigManager";
    enum class FetchStateForABTest { Idle = 0, Fetching = 1, Fetched = 2, Error = 3 };
    using FetchedEventHandler = std::function<void(bool isCompleted, std::exception_ptr e)>;

    static const TimeSpanValue DefaultCacheExpiration;
    TimeSpanValue cacheExpiration = DefaultCacheExpiration;
    bool isABTesting = false;

    void Init() override;
    bool IsInitialized() const override { return initialized_; }
    bool IsABTesting() const { return isABTesting; }

    bool GetBool(const std::string& key, bool defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    long long GetLong(const std::string& key, long long defaultValue) const;
    double GetDouble(const std::string& key, double defaultValue) const;
    bool ContainsKey(const std::string& key) const;
    // The key's text parsed by `parse` into T; missing, empty or unparsable text answers the default.
    template <class T>
    T GetJson(const std::string& key, T defaultValue,
              const std::function<bool(const std::string&, T&)>& parse) const {
        const std::string text = GetString(key, "");
        if (text.empty()) return defaultValue;
        T record{};
        if (!parse(text, record)) return defaultValue;
        record.Json = text;
        record.ConfigKey = key;
        return record;
    }

    // Activates the downloaded values: every binding reads its key again, and the listeners hear that
    // the fetch completed.
    void FetchAsyncAndActivateForABTest();
    void FetchAsyncAndActivateForABTest(std::chrono::milliseconds cacheExpiration);
    void AddFetchedForABTestEventListener(std::function<void()> onSuccess,
                                          std::function<void(std::exception_ptr)> onFailure);
    FetchStateForABTest fetchState() const { return fetchStateForABTest; }

    // Binds the members of every root object's components that implement IRemoteConfigurable; a later
    // member with the same key replaces the earlier one, and each key keeps one default.
    void RegisterRemoteConfigValuesInCurrentScene();
    void RegisterRemoteConfigValuesInScene(const std::vector<IRemoteConfigurable*>& components);

    const Defaults& defaults() const { return defaults_; }
    const std::map<std::string, std::unique_ptr<RemoteConfigBinding>>& bindings() const {
        return remoteConfigBindings;
    }

  protected:
    void LoadSettings(const std::string& jsonText) override;

  private:
    friend class RemoteConfigRegistry;
    void Bind(std::unique_ptr<RemoteConfigBinding> binding);
    void SetDefaults();

    bool initialized_ = false;
    Defaults defaults_;
    std::map<std::string, std::unique_ptr<RemoteConfigBinding>> remoteConfigBindings;
    FetchStateForABTest fetchStateForABTest = FetchStateForABTest::Idle;
    std::exception_ptr exceptionOnFetchedForABTest;
    engine::Event<bool, std::exception_ptr> onFetchedForABTest;
};

}  // namespace HyperCasual::RemoteConfig
