// The analytics switch: it is recorded and logged; the game sends no events.
#include "ads/firebase_analytics.h"

#include "platform/core/log.h"

namespace ads {

void FirebaseApp::CheckAndFixDependenciesAsync(const std::function<void(DependencyStatus)>& then) {
  // Nothing of the analytics SDK needs fetching here.
  if (then) then(DependencyStatus::Available);
}

void FirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  collectionEnabled_ = enabled;
  Log::info("analytics: collection {}", enabled ? "enabled" : "disabled");
}

bool FirebaseAnalytics::IsAnalyticsCollectionEnabled() {
  return collectionEnabled_;
}

}  // namespace ads
