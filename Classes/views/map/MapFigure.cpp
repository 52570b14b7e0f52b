#include "views/map/MapFigure.h"

#include "data/tables/CommonTables.h"
#include "engine/actions/Actions.h"
#include "services/utils/BaseDataUtils.h"

namespace mapfigure {
namespace {

constexpr int kStrideTag = 0x57a1;
constexpr int kBodyTag = 0x57a2;
/// The whole portrait is drawn at this scale on the map.
constexpr float kPictureScale = 0.2f;

}  // namespace

engine::Ref<engine::Sprite> create(uint16_t npcId) {
    // The figure is a frame as large as the drawn body, so that the map may scale and turn it as a whole.
    auto figure = engine::Sprite::create();
    // A player whose role has not arrived yet has no body to show.
    if (npcId == 0) return figure;
    const tables::baseNpc& row = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(npcId);
    auto body = engine::Sprite::create(BaseDataUtils::getNpcWholeNameByGender(row.figureNo));
    body->setScale(kPictureScale);
    const engine::Size size{body->contentSize().width * kPictureScale, body->contentSize().height * kPictureScale};
    body->setPosition(size.width / 2, size.height / 2);
    figure->setContentSize(size);
    figure->addChild(body, 0, kBodyTag);
    return figure;
}

void run(engine::Sprite& figure) {
    engine::Node* body = figure.childByTag(kBodyTag);
    if (!body || body->hasAction(kStrideTag)) return;
    // A bob of the body at each stride.
    body->runAction(engine::forever(engine::sequence({engine::rotateTo(0.15f, 4), engine::rotateTo(0.15f, -4)})),
                    kStrideTag);
}

void idle(engine::Sprite& figure) {
    engine::Node* body = figure.childByTag(kBodyTag);
    if (!body || !body->hasAction(kStrideTag)) return;
    body->stopActionByTag(kStrideTag);
    body->setRotation(0);
}

bool isRunning(const engine::Sprite& figure) {
    const engine::Node* body = figure.childByTag(kBodyTag);
    return body && body->hasAction(kStrideTag);
}

}  // namespace mapfigure
