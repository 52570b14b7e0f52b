#include "engine/view/TextInput.h"

#include <utility>

#include <SDL.h>

#include "engine/view/View.h"

namespace engine {
namespace {

TextInputTarget* gFocus = nullptr;

std::function<void(const KeyboardSettings&)>& keyboardHandler() {
    static std::function<void(const KeyboardSettings&)> handler;
    return handler;
}

}  // namespace

TextInputTarget::~TextInputTarget() {
    if (gFocus == this) setTextInputFocus(nullptr);
}

void setTextInputFocus(TextInputTarget* target) {
    gFocus = target;
    if (!target) {
        SDL_StopTextInput();
        return;
    }
    if (const View* view = currentView()) {
        const Rect area = view->worldToPixels().apply(target->inputArea());
        SDL_Rect rect{static_cast<int>(area.minX()), static_cast<int>(area.minY()), static_cast<int>(area.size.width),
                      static_cast<int>(area.size.height)};
        SDL_SetTextInputRect(&rect);
    }
    if (keyboardHandler()) keyboardHandler()(target->keyboard());
    SDL_StartTextInput();
}

TextInputTarget* textInputFocus() {
    return gFocus;
}

void setKeyboardHandler(std::function<void(const KeyboardSettings&)> handler) {
    keyboardHandler() = std::move(handler);
}

}  // namespace engine
