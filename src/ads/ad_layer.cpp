// Creating the ad objects with their settings in place before they wake.
#include "ads/ad_layer.h"

#include "ads/AdController.h"
#include "ads/AdManger_Int.h"
#include "ads/AdmobManager.h"
#include "ads/HomeScreen.h"
#include "ads/MaxSdk.h"
#include "platform/engine/world.h"

namespace ads {

platform::GameObject& createAdLayer(const AdSettings& settings) {
  MaxSdk::Configure(settings);
  platform::World::Batch batch(platform::World::current());
  platform::GameObject& layer = platform::GameObject::create("AdsManager");
  auto& wrapper = layer.addComponent<HomeScreen>();
  wrapper.MaxSdkKey = settings.sdkKey;
  wrapper.InterstitialAdUnitId = settings.interstitialUnitId;
  wrapper.RewardedAdUnitId = settings.rewardedUnitId;
  wrapper.BannerAdUnitId = settings.bannerUnitId;
  wrapper.AppOpenAdUnitId = settings.appOpenUnitId;
  wrapper.RewardedInterstitialAdUnitId = settings.rewardedInterstitialUnitId;
  wrapper.MRecAdUnitId = settings.mrecUnitId;
  wrapper.InterstitialAfterFirstWin = settings.interstitialAfterFirstWin;
  wrapper.InterstitialMinPlaySeconds = settings.interstitialMinPlaySeconds;
  auto& controller = layer.addComponent<AdController>();
  controller.adMobInterstitialId = settings.adMobInterstitialId;
  controller.adMobBannerId = settings.adMobBannerId;
  controller.adMobRewardId = settings.adMobRewardId;
  layer.addComponent<AdmobManager>();
  layer.addComponent<AdManger_Int>();
  return layer;
}

}  // namespace ads
