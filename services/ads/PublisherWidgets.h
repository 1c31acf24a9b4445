#pragma once
// The publisher's small widgets: the terms-of-use panel, the privacy-policy button, the screenshot share
// button and a promotion tile with a downloaded picture.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace HyperCasual::Ads {

// Shown until the player accepted the terms ("AcceptTerm" = 1), then never again.
class TermPanel : public engine::MonoBehaviour {
  public:
    static constexpr const char* kAcceptKey = "AcceptTerm";
    void Accept();
    void Term();

  protected:
    void Start() override;
};

// Opens the publisher's privacy-policy page.
class PrivacyButton : public engine::MonoBehaviour {
  protected:
    void Start() override;
};

// Shares a screenshot; sits beside the skin button when that one is up.
class ShareButton : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::GameObject> transkinbutton;

  protected:
    void Start() override;
    void OnEnable() override;
};

// A tile for another game: a tap opens UrlApp, LoadImage puts the picture at ImageApp on it.
class SmallReferences : public engine::MonoBehaviour {
  public:
    std::string UrlApp;
    std::string ImageApp;
    void LoadImage();
    bool hasPicture() const;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<SmallReferences*> self_;
};

}  // namespace HyperCasual::Ads
