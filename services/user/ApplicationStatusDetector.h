#pragma once
// Tells the kit when the application is suspended, resumed or quit, and when the screen turns. One
// instance lives across scene loads.
//
// The program reports the window's life: ApplicationStatusDetector::ReportSuspend() when it is hidden or
// minimised, ReportResume() when it comes back, ReportQuit() before it exits.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "services/user/ScreenUtility.h"

namespace HyperCasual {

class ApplicationStatusDetector : public engine::MonoBehaviour {
  public:
    // The living instance, made (and kept across loads) when there is none. Needs a running engine.
    static ApplicationStatusDetector* Instance();

    engine::Event<> OnSuspend;
    engine::Event<double> OnResume;  // seconds spent away
    engine::Event<> OnQuit;
    engine::Event<ScreenUtility::ScreenFormat> OnChangeOrientation;

    // Whether the device reports any network connection (it does not probe a server).
    static bool HasNetworkConnection();

    static void ReportSuspend();
    static void ReportResume();
    static void ReportQuit();
    // Seconds of a steady clock; tests replace it. Empty restores the real one.
    static void SetClock(std::function<double()> clock);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    ScreenUtility::ScreenFormat format_ = ScreenUtility::ScreenFormat::Portrait;
    double suspendedAt_ = -1;
};

}  // namespace HyperCasual
