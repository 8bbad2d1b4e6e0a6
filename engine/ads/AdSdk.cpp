/*
 * Looks up the running App's advertising module, giving null without an App.
 */
#include "engine/ads/AdSdk.h"

#include "engine/platform/App.h"

namespace engine {

AdSdk* AdSdk::Current() {
    App* app = App::Current();
    return app ? app->GetModule<AdSdk>() : nullptr;
}

}  // namespace engine
