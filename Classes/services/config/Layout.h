#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

/// The factors by which pictures drawn for the design size are scaled to the chosen resource tier: the resource
/// width and height over the design's, halved for the high-definition directory. The design resolution sets them at
/// start-up; until then both are 1.
struct ContentScaleFactors {
    float width = 1;
    float height = 1;
};

void setContentScaleFactors(ContentScaleFactors factors);
ContentScaleFactors contentScaleFactors();

/// The node's horizontal scale becomes `x` times the width factor.
void fixContentWidthScale(engine::Node& node, float x);
/// The node's vertical scale becomes `x` times the height factor.
void fixContentHeightScale(engine::Node& node, float x);
/// Both of the above.
void fixContentScale(engine::Node& node, float x);
/// A size of the resource tier brought back to design units.
engine::Size fixContentPosition(engine::Size size);
