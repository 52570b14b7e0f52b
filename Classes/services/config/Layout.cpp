#include "services/config/Layout.h"

#include "engine/base/Shared.h"

namespace {

struct FactorsHolder {
    ContentScaleFactors factors;
};

}  // namespace

void setContentScaleFactors(ContentScaleFactors factors) {
    engine::shared<FactorsHolder>().factors = factors;
}

ContentScaleFactors contentScaleFactors() {
    return engine::shared<FactorsHolder>().factors;
}

void fixContentWidthScale(engine::Node& node, float x) {
    node.setScaleX(x * contentScaleFactors().width);
}

void fixContentHeightScale(engine::Node& node, float x) {
    node.setScaleY(x * contentScaleFactors().height);
}

void fixContentScale(engine::Node& node, float x) {
    fixContentWidthScale(node, x);
    fixContentHeightScale(node, x);
}

engine::Size fixContentPosition(engine::Size size) {
    const ContentScaleFactors factors = contentScaleFactors();
    return {size.width / factors.width, size.height / factors.height};
}
