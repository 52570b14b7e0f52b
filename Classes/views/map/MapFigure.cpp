#include "views/map/MapFigure.h"

#include "data/tables/CommonTables.h"
#include "engine/actions/Actions.h"
#include "services/utils/BaseDataUtils.h"

namespace mapfigure {
namespace {

constexpr int kStrideTag = 0x57a1;
/// The whole portrait is drawn at this scale on the map.
constexpr float kPictureScale = 0.2f;

}  // namespace

engine::Ref<engine::Sprite> create(uint16_t npcId) {
    // A player whose role has not arrived yet has no figure to show.
    if (npcId == 0) return engine::Sprite::create();
    const tables::baseNpc& row = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(npcId);
    auto figure = engine::Sprite::create(BaseDataUtils::getNpcWholeNameByGender(row.figureNo));
    figure->setScale(kPictureScale);
    return figure;
}

void run(engine::Sprite& figure) {
    if (figure.hasAction(kStrideTag)) return;
    // A bob of the body at each stride.
    figure.runAction(engine::forever(engine::sequence({engine::rotateTo(0.15f, 4), engine::rotateTo(0.15f, -4)})),
                     kStrideTag);
}

void idle(engine::Sprite& figure) {
    if (!figure.hasAction(kStrideTag)) return;
    figure.stopActionByTag(kStrideTag);
    figure.setRotation(0);
}

bool isRunning(const engine::Sprite& figure) {
    return figure.hasAction(kStrideTag);
}

}  // namespace mapfigure
