/*
 * Loads the help panel from its layout and shows its pages one at a time. A tab button reaches
 * select(), which passes the button's own tag to show(); show() then sets the tabs and the pages
 * together, so the two cannot drift apart. onTimelines() picks the first page once the layout's
 * parts are bound.
 */
#include "views/alliancewar/AllianceWarHelperLayer.h"

// The panel is loaded unattached, so that it already carries kTag when it joins the parent. A
// layout that fails to load gives back an empty reference, and nothing is added.
engine::Ref<AllianceWarHelperLayer> AllianceWarHelperLayer::createSelf(engine::Node* parent, bool add) {
    auto panel = loadScreen<AllianceWarHelperLayer>("AllianceWarHelperLayer.ccbi", parent, false);
    if (!panel) return panel;
    panel->setTag(kTag);
    if (add && parent) parent->addChild(panel);
    return panel;
}

void AllianceWarHelperLayer::parts(LayoutParts& parts) {
    parts.member("mCloseButton", mCloseButton);
    parts.member("mNode", mNode);
    parts.handler("close", &AllianceWarHelperLayer::close);
    parts.handler("select", &AllianceWarHelperLayer::select);
    for (int tag = 0; tag <= 4; ++tag) parts.child<engine::ControlButton>("mNode", {tag});
    for (int page = kFirstPageTag; page < kFirstPageTag + 3; ++page) parts.child("mNode", {page});
}

void AllianceWarHelperLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    // The buttons hear touches before every other war panel's for as long as the panel lasts.
    if (mCloseButton) mCloseButton->setTouchPriority(kButtonPriority);
    if (mNode) {
        for (int tag = 0; tag <= 4; ++tag) {
            if (auto* button = mNode->childByTag<engine::ControlButton>(tag)) button->setTouchPriority(kButtonPriority);
        }
    }
    show(1);
    // Tab 4 stays enabled from the start, as the other tabs do once left.
    if (auto* fourth = mNode ? mNode->childByTag<engine::ControlButton>(4) : nullptr) fourth->setEnabled(true);
}

void AllianceWarHelperLayer::show(int tab) {
    if (!mNode) return;
    // The tab in view is disabled and the other two are enabled. For tab 2, button 2 goes off and
    // page 11 + 2 - 1 = 12 shows, while pages 11 and 13 hide.
    for (int tag = 1; tag <= 3; ++tag) {
        if (auto* button = mNode->childByTag<engine::ControlButton>(tag)) button->setEnabled(tag != tab);
        if (engine::Node* page = mNode->childByTag(kFirstPageTag + tag - 1)) page->setVisible(tag == tab);
    }
}

void AllianceWarHelperLayer::select(engine::Node* sender) {
    if (sender) show(sender->tag());
}

void AllianceWarHelperLayer::close(engine::Node*) {
    removeFromParent();
}
