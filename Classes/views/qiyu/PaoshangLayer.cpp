/*
 * Builds the two panels of the trade run and fills them from the player's model.
 * PaoshangScene::init loads both onto one scene; each panel fills its labels and bottom menu once
 * its layout has loaded, and the ruby panel sends its request only after it has finished entering.
 */
#include "views/qiyu/PaoshangLayer.h"

#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "net/protocol/requests/Missions.h"
#include "services/audio/AudioManager.h"
#include "services/text/Catalogue.h"
#include "views/components/Toast.h"
#include "views/menu/MenuNode.h"

namespace {

constexpr int kTradeMenu = 0;
constexpr int kRubyMenu = 51;

}  // namespace

// ---- the trade panel ----

engine::Ref<PaoshangLayer> PaoshangLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<PaoshangLayer>("PaoshangLayer.ccbi", parent, add);
}

void PaoshangLayer::parts(LayoutParts& parts) {
    parts.member("roleName", roleName);
    parts.member("mBottomMenu", mBottomMenu);
    parts.handler("sadsadsad", &PaoshangLayer::sadsadsad);
}

// Each part is tested before use, so a layout that leaves one out still gets the other filled.
void PaoshangLayer::onLayoutLoaded() {
    if (mBottomMenu) mBottomMenu->initMenu(kTradeMenu);
    if (roleName) roleName->setString(Player::sharedPlayer()->getPlayerRole().roleName);
}

void PaoshangLayer::sadsadsad(engine::Node*) {}

// ---- the ruby panel ----

engine::Ref<GuessRubyLayer> GuessRubyLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<GuessRubyLayer>("GuessRubyLayer.ccbi", parent, add);
}

void GuessRubyLayer::parts(LayoutParts& parts) {
    parts.member("mBottomMenu", mBottomMenu);
    parts.member("mJinLabelTTF", mJinLabelTTF);
    parts.member("mYinLabelTTF", mYinLabelTTF);
    parts.handler("guessRuby", &GuessRubyLayer::guessRuby);
    parts.handler("rubyPackage", &GuessRubyLayer::rubyPackage);
    parts.handler("sellAllRuby", &GuessRubyLayer::sellAllRuby);
    parts.handler("sellRuby", &GuessRubyLayer::sellRuby);
}

void GuessRubyLayer::onLayoutLoaded() {
    if (mBottomMenu) {
        mBottomMenu->initMenu(kRubyMenu);
        mBottomMenu->initReturn(0);
    }
    const playerResource& resource = Player::sharedPlayer()->getPlayerResource();
    if (mJinLabelTTF) mJinLabelTTF->setString(std::to_string(resource.gold));
    if (mYinLabelTTF) mYinLabelTTF->setString(std::to_string(resource.silver));
}

void GuessRubyLayer::onEnterFinished() {
    CCmd290{}.execute();
}

// A tap only plays the sound and shows a tip from the text catalogue; no request is sent.
void GuessRubyLayer::guessRuby(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    dv::showTip(_("guessruby_tip"));
}

// These three do nothing, but parts binds them by name, so they must exist as long as those
// bindings stay.
void GuessRubyLayer::rubyPackage(engine::Node*) {}
void GuessRubyLayer::sellAllRuby(engine::Node*) {}
void GuessRubyLayer::sellRuby(engine::Node*) {}

// ---- the scene ----

engine::Ref<PaoshangScene> PaoshangScene::create() {
    return createScene<PaoshangScene>();
}

bool PaoshangScene::init() {
    BaseScene::init();
    // The scene holds the panels as children, so the returned references can be dropped. The ruby
    // panel is added second and lies over the trade panel. init returns true even if a panel did
    // not load.
    PaoshangLayer::createSelf(this, true);
    GuessRubyLayer::createSelf(this, true);
    return true;
}
