/*
 * Registers the share popup's layout together with a sample title, text and set of rewards.
 */
#include "views/share/Share.h"

#include "views/components/ScreenRegistry.h"
#include "views/share/SocialShareLayer.h"

void registerShare(ScreenRegistry& registry) {
    registry.layout<SocialShareLayer>("SocialShareLayer", {.sample = [](SocialShareLayer& layer) {
                                          layer.setTitle("分享有礼");
                                          layer.setContent("把桃园的故事分享给好友,即可领取以下奖励。");
                                          layer.setRewardText(R"({"g":20,"m":5000,"p":{"1300":2}})");
                                          // setRewardText just stores the text; this call is what
                                          // fills the reward icons.
                                          layer.showRewards();
                                      }});
}
