// The analytics SDK's start-up check and collection switch; no analytics event is ever sent.
#pragma once

#include <functional>

namespace ads {

class FirebaseApp {
 public:
  enum class DependencyStatus { Available, UnavailableOther };
  // Calls `then` with the outcome of the dependency check.
  static void CheckAndFixDependenciesAsync(const std::function<void(DependencyStatus)>& then);
};

class FirebaseAnalytics {
 public:
  static void SetAnalyticsCollectionEnabled(bool enabled);
  static bool IsAnalyticsCollectionEnabled();

 private:
  static inline bool collectionEnabled_ = false;
};

}  // namespace ads
