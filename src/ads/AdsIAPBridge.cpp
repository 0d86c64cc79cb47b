// The ads' static entry points.
#include "ads/AdsIAPBridge.h"

void AdsIAPBridge::ShowInterestitial() {}
