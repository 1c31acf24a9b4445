#pragma once
// A member of a scene component bound to a remote-config key. C++ has no reflection, so a component
// registers each bound member itself (see IRemoteConfigurable); the binding keeps the key, the member's
// default and how to read the provider and write the member.

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace HyperCasual::RemoteConfig {

using RemoteConfigValue = std::variant<bool, long long, double, std::string>;
using Defaults = std::map<std::string, RemoteConfigValue>;

class RemoteConfigBinding {
  public:
    explicit RemoteConfigBinding(std::string key) : Key(std::move(key)) {}
    virtual ~RemoteConfigBinding() = default;
    virtual std::string ToString() const = 0;
    virtual void UpdateValue() = 0;
    virtual void RegisterSelfWith(Defaults& defaults) = 0;
    const std::string Key;
};

template <class T>
class RemoteConfigBindingOf : public RemoteConfigBinding {
  public:
    using Getter = std::function<T(const std::string& key)>;
    using Setter = std::function<void(const T&)>;

    // The member holds its default from the start.
    RemoteConfigBindingOf(std::string key, T defaultValue, Getter getter, Setter setter)
        : RemoteConfigBinding(std::move(key)),
          DefaultValue(std::move(defaultValue)),
          getter_(std::move(getter)),
          setter_(std::move(setter)) {
        if (setter_) setter_(DefaultValue);
    }
    void UpdateValue() override {
        if (setter_ && getter_) setter_(getter_(Key));
    }
    void RegisterSelfWith(Defaults& defaults) override {
        if (hasRegistered) return;
        defaults[Key] = RemoteConfigValue(DefaultValue);
        hasRegistered = true;
    }
    std::string ToString() const override {
        return "RemoteConfigBinding(Name:" + Key + ", DefaultValue:" + Text(DefaultValue) + ")";
    }
    const T DefaultValue;
    bool hasRegistered = false;

  private:
    static std::string Text(const std::string& v) { return v; }
    static std::string Text(bool v) { return v ? "True" : "False"; }
    template <class N>
    static std::string Text(N v) {
        return std::to_string(v);
    }
    Getter getter_;
    Setter setter_;
};

using RemoteConfigBindingBool = RemoteConfigBindingOf<bool>;
using RemoteConfigBindingLong = RemoteConfigBindingOf<long long>;
using RemoteConfigBindingDouble = RemoteConfigBindingOf<double>;
using RemoteConfigBindingString = RemoteConfigBindingOf<std::string>;

}  // namespace HyperCasual::RemoteConfig
