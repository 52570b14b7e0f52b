#include "engine/view/TextInput.h"

#include <SDL.h>

#include "engine/view/View.h"

namespace engine {
namespace {

TextInputTarget* gFocus = nullptr;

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
    SDL_StartTextInput();
}

TextInputTarget* textInputFocus() {
    return gFocus;
}

}  // namespace engine
