// What the drawing tests share: a headless game whose world maps one to one onto its pixels, and pictures made in code.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "engine/view/App.h"

namespace test {

/// Writes a PNG of `width` by `height` under the scratch folder whose pixel (x, y from the top left) is `paint`.
std::filesystem::path writePicture(const std::filesystem::path& name, int width, int height,
                                   const std::function<engine::Color(int x, int y)>& paint);

/// A running scene in a hidden window of 320 x 480 pixels, the size of the design world, on a grey backdrop.
class Drawing : public testing::Test {
protected:
    Drawing();
    ~Drawing() override;

    /// Runs a frame and reads the window back.
    engine::Picture picture();

    std::unique_ptr<engine::Headless> mApp;
    engine::Scene* mScene = nullptr;
};

inline constexpr engine::Color kBackdrop{40, 40, 40};
inline constexpr engine::Color kRed{255, 0, 0};
inline constexpr engine::Color kGreen{0, 255, 0};
inline constexpr engine::Color kBlue{0, 0, 255};

/// Colours within a few steps of each other count as equal: scaling and blending round.
testing::AssertionResult near(engine::Color actual, engine::Color expected, int tolerance = 6);

}  // namespace test
