/*
 * Shows an invitation to share with its title, text and reward icons. The caller sets the reward
 * text after creating the layer; it is read when the popup has finished coming in, and showRewards
 * then fills the icons and the button's title. A reward text set later needs another call of
 * showRewards to appear.
 */
#include "views/share/SocialShareLayer.h"

#include "engine/base/Log.h"
#include "services/text/Catalogue.h"
#include "views/common/Rewards.h"
#include "views/common/RubyNode.h"

engine::Ref<SocialShareLayer> SocialShareLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<SocialShareLayer>("SocialShareLayer.ccbi", parent, add, kZOrder);
}

void SocialShareLayer::parts(LayoutParts& parts) {
    parts.member("mShareBtn", mShareBtn);
    parts.member("mMenu", mMenu);
    parts.member("mShareTitle", mShareTitle);
    parts.member("mShareContent", mShareContent);
    parts.handler("onShareBtn", &SocialShareLayer::onShareBtn);
    parts.handler("onClose", &SocialShareLayer::onClose);
}

void SocialShareLayer::onLayoutLoaded() {
    // Just looked up here; showRewards puts it on the button.
    mButtonTitle = _("shareToGetKey");
}

void SocialShareLayer::setTitle(const std::string& text) {
    if (mShareTitle) mShareTitle->setString(text);
}

void SocialShareLayer::setContent(const std::string& text) {
    if (mShareContent) mShareContent->setString(text);
}

void SocialShareLayer::onEnter() {
    // Both rest at 0 once the popup has gone.
    stage().modal(kTouchPriority, {mShareBtn.get(), mMenu.get()}, 0);
}

void SocialShareLayer::onEnterFinished() {
    showRewards();
}

void SocialShareLayer::showRewards() {
    if (mShareBtn) mShareBtn->setTitleFor(engine::ControlButton::State::Normal, mButtonTitle);
    const Rewards rewards = readRewards(mRewardText, kSlots);
    // A text that fails to parse is logged, and the icons are then set from whatever entries the
    // result holds.
    if (!rewards.parsed) engine::logInfo("MsgAttach: json parse error");
    for (int slot = 1; slot <= kSlots; ++slot) {
        auto* icon = childByTag<RubyNode>(slot);
        if (!icon) continue;
        // Icon tags count from 1 and entries from 0. With two entries, icons 1 and 2 show entries
        // 0 and 1, and icon 3 is hidden.
        const size_t index = static_cast<size_t>(slot - 1);
        icon->setVisible(index < rewards.entries.size());
        if (index < rewards.entries.size()) showReward(*icon, rewards.entries[index]);
    }
}

void SocialShareLayer::onShareBtn(engine::Node*) {}

void SocialShareLayer::onClose(engine::Node*) {
    removeFromParent();
}
