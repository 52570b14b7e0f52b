#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "views/components/BaseScene.h"

/// The first scene: preloads the common sprite sheets, then shows the launcher layer, which checks the version.
class LauncherScene : public BaseScene {
public:
    /// The sheets that every later screen draws from.
    static std::map<std::string, std::string> commonSheets();

    static engine::Ref<LauncherScene> create();

    void resourceLoaded();

protected:
    void onEnterFinished() override;
};
