/*
 * Loads a description box from its layout, fills it from the prop table by id, and takes it off
 * its parent when the layout's back handler fires.
 */
#include "views/common/PropInfoNode.h"

#include "data/tables/Tables.h"
#include "engine/scene/Director.h"

engine::Ref<PropInfoNode> PropInfoNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<PropInfoNode>("PropInfoNode.ccbi", parent, add);
}

void PropInfoNode::parts(LayoutParts& parts) {
    parts.member("mDeseLabelTTF", mDeseLabelTTF);
    parts.member("mNameLabelTTF", mNameLabelTTF);
    parts.handler("onBackRemove", &PropInfoNode::onBackRemove);
    parts.timeline("fadein");
}

void PropInfoNode::initWithPropId(uint16_t propId) {
    const auto& row = tables::BaseProp::sharedBaseProp().getBasePropById(propId);
    if (mNameLabelTTF) mNameLabelTTF->setString(row.name);
    if (mDeseLabelTTF) mDeseLabelTTF->setString(row.description);
}

void PropInfoNode::setPositionWithPosition(engine::Vec2 point) {
    setPosition(point);
    // A box 200 wide at x = 500 in a window 640 wide would end at 700, so its top right corner
    // goes on the point instead; just reaching the edge also turns it.
    const bool passesRightEdge = point.x + contentSize().width >= engine::winSize().width;
    setAnchor(passesRightEdge ? engine::Vec2{1, 1} : engine::Vec2{0, 1});
}

void PropInfoNode::onBackRemove(engine::Node*) {
    removeFromParent(true);
}
