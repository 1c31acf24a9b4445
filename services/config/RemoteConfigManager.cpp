/*
 * Answers typed lookups from the stored preferences and copies those values into members that
 * components have bound to keys. Registration comes first: a component hands its members to a
 * RemoteConfigRegistry, Bind files them by key, and SetDefaults records their defaults. Activation
 * then has each binding read its key again, marks the state Fetched and tells the listeners. A
 * member bound after that keeps its default until the next activation.
 */
#include "services/config/RemoteConfigManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

namespace HyperCasual::RemoteConfig {

using engine::PlayerPrefs;

const TimeSpanValue RemoteConfigManager::DefaultCacheExpiration{TimeUnit::Hours, 12};

// The member's value at this moment becomes its default, copied into both the binding and the
// getter. The setter keeps a reference, so the member must live as long as the binding stays with
// the manager.
void RemoteConfigRegistry::Bool(const std::string& key, bool& member) {
    // The getter captures this pointer and not the registry, which is a local of
    // RegisterRemoteConfigValuesInScene and is gone by the time values are read.
    RemoteConfigManager* m = &manager_;
    manager_.Bind(std::make_unique<RemoteConfigBindingBool>(
        key, member, [m, def = member](const std::string& k) { return m->GetBool(k, def); },
        [&member](const bool& v) { member = v; }));
}
void RemoteConfigRegistry::Long(const std::string& key, long long& member) {
    RemoteConfigManager* m = &manager_;
    manager_.Bind(std::make_unique<RemoteConfigBindingLong>(
        key, member, [m, def = member](const std::string& k) { return m->GetLong(k, def); },
        [&member](const long long& v) { member = v; }));
}
void RemoteConfigRegistry::Double(const std::string& key, double& member) {
    RemoteConfigManager* m = &manager_;
    manager_.Bind(std::make_unique<RemoteConfigBindingDouble>(
        key, member, [m, def = member](const std::string& k) { return m->GetDouble(k, def); },
        [&member](const double& v) { member = v; }));
}
void RemoteConfigRegistry::String(const std::string& key, std::string& member) {
    RemoteConfigManager* m = &manager_;
    manager_.Bind(std::make_unique<RemoteConfigBindingString>(
        key, member, [m, def = member](const std::string& k) { return m->GetString(k, def); },
        [&member](const std::string& v) { member = v; }));
}

void RemoteConfigManager::LoadSettings(const std::string& jsonText) {
    // With exceptions turned off, malformed text gives a discarded value, which is no object, so
    // the check below covers both cases.
    const nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (!doc.is_object()) {
        engine::Debug::LogError("settings RemoteConfigManager is not a JSON object; using its defaults");
        return;
    }
    if (auto it = doc.find("isABTesting"); it != doc.end() && it->is_boolean()) isABTesting = it->get<bool>();
    // The text goes through TryParse, so "12 Hours" is accepted, while a string that does not
    // parse is logged and the earlier duration stays.
    if (auto it = doc.find("cacheExpiration"); it != doc.end() && it->is_string()) {
        TimeSpanValue span;
        if (TimeSpanValue::TryParse(it->get<std::string>(), span))
            cacheExpiration = span;
        else
            engine::Debug::LogError("settings RemoteConfigManager: cacheExpiration is not a duration");
    }
}

// Later calls return at once, so they do not undo a finished fetch. The first call does set the
// state to Idle, so it belongs before the fetch; otherwise new listeners would wait for another
// one.
void RemoteConfigManager::Init() {
    if (initialized_) return;
    initialized_ = true;
    fetchStateForABTest = FetchStateForABTest::Idle;
}

// The "_String" entry alone decides whether a key exists; a key with just an "_Int" entry counts
// as missing, and the getters then answer the default.
bool RemoteConfigManager::ContainsKey(const std::string& key) const {
    return !key.empty() && PlayerPrefs::HasKey(key + "_String");
}

std::string RemoteConfigManager::GetString(const std::string& key, const std::string& defaultValue) const {
    return ContainsKey(key) ? PlayerPrefs::GetString(key + "_String", defaultValue) : defaultValue;
}

bool RemoteConfigManager::GetBool(const std::string& key, bool defaultValue) const {
    if (!ContainsKey(key)) return defaultValue;
    std::string text = GetString(key, "");
    // Lowercasing makes "TRUE" and "True" count as true. The unsigned char parameter matters,
    // because std::tolower is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (text == "true") return true;
    if (text == "false") return false;
    // The document's rows carry a number too: a row without a word answers by it.
    return PlayerPrefs::GetInt(key + "_Int", defaultValue ? 1 : 0) != 0;
}

long long RemoteConfigManager::GetLong(const std::string& key, long long defaultValue) const {
    if (!ContainsKey(key)) return defaultValue;
    const std::string text = GetString(key, "");
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text has to be a number that fits: "42" gives 42, while "42.5" stops at the dot
    // and an overflowing number sets ec, so both go on to the "_Int" entry.
    if (!text.empty() && ec == std::errc() && end == text.data() + text.size()) return v;
    return PlayerPrefs::GetInt(key + "_Int", static_cast<int>(defaultValue));
}

double RemoteConfigManager::GetDouble(const std::string& key, double defaultValue) const {
    if (!ContainsKey(key)) return defaultValue;
    const std::string text = GetString(key, "");
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The empty test is needed because strtod consumes nothing of an empty text, so end would
    // equal the text's end and 0 would pass as a parsed value.
    if (!text.empty() && end == text.c_str() + text.size()) return v;
    return PlayerPrefs::GetInt(key + "_Int", static_cast<int>(defaultValue));
}

void RemoteConfigManager::FetchAsyncAndActivateForABTest() {
#ifdef NDEBUG
    // ToTimeSpan throws for a duration out of range, and does so before the state changes or any
    // member is written.
    FetchAsyncAndActivateForABTest(cacheExpiration.ToTimeSpan());
#else
    FetchAsyncAndActivateForABTest(std::chrono::milliseconds(0));
#endif
}

void RemoteConfigManager::FetchAsyncAndActivateForABTest(std::chrono::milliseconds) {
    // The document was fetched by the ad layer at start-up; activating means reading it into the bound
    // members. Keys it did not send leave their members at the defaults.
    fetchStateForABTest = FetchStateForABTest::Fetching;
    for (auto& [key, binding] : remoteConfigBindings) binding->UpdateValue();
    // Set after the members are written and before the listeners run, so a listener sees the new
    // values, and one added from inside a callback is answered at once.
    fetchStateForABTest = FetchStateForABTest::Fetched;
    onFetchedForABTest.Invoke(true, nullptr);
}

// Both callbacks are required, though one outcome calls just one of them. Once the fetch has ended
// the callback runs before this method returns; until then the pair waits on the event.
void RemoteConfigManager::AddFetchedForABTestEventListener(
    std::function<void()> onSuccess, std::function<void(std::exception_ptr)> onFailure) {
    if (!onSuccess || !onFailure) {
        engine::Debug::LogError("Actions must not be null.");
        return;
    }
    if (fetchStateForABTest == FetchStateForABTest::Fetched) return onSuccess();
    if (fetchStateForABTest == FetchStateForABTest::Error) return onFailure(exceptionOnFetchedForABTest);
    onFetchedForABTest.Subscribe([onSuccess, onFailure](bool completed, std::exception_ptr e) {
        if (completed)
            onSuccess();
        else
            onFailure(e);
    });
}

// Filing a second binding under a key destroys the first, whose member then keeps its last value
// and is no longer updated.
void RemoteConfigManager::Bind(std::unique_ptr<RemoteConfigBinding> binding) {
    const std::string key = binding->Key;
    remoteConfigBindings[key] = std::move(binding);
}

void RemoteConfigManager::SetDefaults() {
    // Each binding registers itself once, so repeating this for another scene writes only the
    // defaults of new bindings.
    for (auto& [key, binding] : remoteConfigBindings) binding->RegisterSelfWith(defaults_);
}

void RemoteConfigManager::RegisterRemoteConfigValuesInScene(
    const std::vector<IRemoteConfigurable*>& components) {
    RemoteConfigRegistry registry(*this);
    for (IRemoteConfigurable* c : components)
        if (c) c->RegisterRemoteConfigValues(registry);
    // Runs after all components have bound their members: if two bind the same key with defaults 1
    // and 2, in that order, only 2 is recorded.
    SetDefaults();
}

void RemoteConfigManager::RegisterRemoteConfigValuesInCurrentScene() {
    std::vector<IRemoteConfigurable*> roots;
    // Only components on objects without a parent are considered. The dynamic_cast crosses from
    // Component to the interface and gives null for those that do not implement it.
    for (engine::Component* c : engine::GameObject::FindObjectsOfType<engine::Component>())
        if (!c->transform()->parent())
            if (auto* bound = dynamic_cast<IRemoteConfigurable*>(c)) roots.push_back(bound);
    RegisterRemoteConfigValuesInScene(roots);
}

}  // namespace HyperCasual::RemoteConfig
