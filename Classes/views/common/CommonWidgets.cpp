/*
 * Makes the shared widgets known by name: plain parts go to the layout reader alone, while two
 * widgets go to the screen registry with a sample that fills them with something to show.
 */
#include "views/common/CommonWidgets.h"

#include "engine/layout/Layout.h"
#include "views/common/ActionSprite.h"
#include "views/common/DotNumSprite.h"
#include "views/common/DynamicLabelTTF.h"
#include "views/common/EffectSprite.h"
#include "views/common/GraySprite.h"
#include "views/common/LayoutBaseSprite.h"
#include "views/common/announcement/AnnouncementLayer.h"
#include "views/components/ScreenRegistry.h"

namespace {

// The entries differ in markup on purpose of coverage: the second has line breaks alone, the
// others add coloured text, and the first also changes the font size within a line.
std::vector<announcement> sampleAnnouncements() {
    return {
        {.announcementId = 1,
         .title = "新服开启",
         .content =
             R"(新服<font color="yellow">「金陵」</font>今日开启，<br/>登录即送<font size="24" color="green">100</font>元宝。)"},
        {.announcementId = 2,
         .title = "维护公告",
         .content = "明日凌晨二时至四时停服维护。<br/>维护期间无法登录，敬请谅解。<br/>补偿将以邮件发放。"},
        {.announcementId = 3,
         .title = "联盟战开放",
         .content =
             R"(每周六晚八时，宗主可向其他联盟发起约战。<br/>击破城门可得<font color="yellow">战功</font>，换取宝库奖励。)"},
        {.announcementId = 4,
         .title = "充值返利",
         .content = R"(活动期间单笔充值满<font color="green">500</font>元宝，<br/>额外返还一成。)"},
    };
}

}  // namespace

void registerCommonWidgets(ScreenRegistry& registry) {
    // Parts of other layouts, with no file of their own.
    engine::LayoutReader& reader = engine::layouts();
    // The string is the name a layout uses for the class, so renaming one here means changing the
    // layouts that name it.
    reader.registerClass<DotNumSprite>("DotNumSprite");
    reader.registerClass<DynamicLabelTTF>("DynamicLabelTTF");
    reader.registerClass<GraySprite>("GraySprite");
    reader.registerClass<LayoutBaseSprite>("LayoutBaseSprite");
    reader.registerClass<Role>("Role");

    // The announcements are built when the sample runs, not at registration.
    registry.layout<AnnouncementLayer>("AnnouncementLayer", {.sample = [](AnnouncementLayer& popup) {
                                           popup.showAnnouncements(sampleAnnouncements());
                                       }});
    registry.layout<EffectSprite>(
        "EffectSprite", {.sample = [](EffectSprite& effect) { effect.run(EffectSprite::kCriticalTimeline); }});
}
