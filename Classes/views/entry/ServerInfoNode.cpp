/*
 * Shows one `gameServer` record as an entry of the list and posts that record when the entry is
 * tapped. `setServer()` keeps its own copy, so it has to run before `select()` can announce a
 * meaningful server.
 */
#include "views/entry/ServerInfoNode.h"

#include "engine/base/Notifications.h"
#include "engine/render/SpriteFrame.h"
#include "services/text/Format.h"

namespace {

constexpr char kLayout[] = "ServerInfoNode.ccbi";
constexpr uint8_t kStopped = 4;
constexpr engine::Color kStoppedColor{255, 0, 0, 255};

const char* badgeOf(uint8_t type) {
    switch (type) {
        case 1:
            return "icon/server_new_icon.png";
        case 2:
            return "icon/server_hot_icon.png";
        case 3:
            return "icon/server_full_icon.png";
        case kStopped:
            return "icon/server_stop_icon.png";
        default:
            return nullptr;
    }
}

}  // namespace

engine::Ref<ServerInfoNode> ServerInfoNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<ServerInfoNode>(kLayout, parent, add);
}

void ServerInfoNode::parts(LayoutParts& parts) {
    parts.member("mButton", mButton);
    parts.member("mNameLabelTTF", mNameLabelTTF);
    parts.member("mPrefixLabelTTF", mPrefixLabelTTF);
    parts.member("mStateSprite", mStateSprite);
    parts.handler("select", &ServerInfoNode::select);
}

void ServerInfoNode::setServer(const gameServer& server) {
    mServer = server;
    // Lets the entry be found among its siblings by server id.
    setTag(static_cast<int>(server.serverId));
    if (mNameLabelTTF) mNameLabelTTF->setString(server.serverName);
    if (mPrefixLabelTTF) mPrefixLabelTTF->setString(formatText("[%s]", server.serverPrefix));
    // A type outside 1 to 4 has no badge and leaves the sprite as the layout made it.
    if (const char* badge = badgeOf(server.serverType); badge && mStateSprite) {
        // The frame cache is asked first; the same name serves as a file path when no frame has
        // it.
        if (engine::SpriteFrame* frame = engine::spriteFrameCache().findSpriteFrame(badge)) {
            mStateSprite->setSpriteFrame(frame);
        } else {
            mStateSprite->initWithFile(badge);
        }
    }
    // Nothing here sets the colour back, so a node that has shown a stopped server stays red: use
    // a new node for each server, as the list's `fill()` does.
    if (server.serverType == kStopped) {
        if (mNameLabelTTF) mNameLabelTTF->setColor(kStoppedColor);
        if (mPrefixLabelTTF) mPrefixLabelTTF->setColor(kStoppedColor);
    }
}

void ServerInfoNode::select(engine::Node*) {
    engine::post(kSelectServer, mServer);
}
