/*
 * Opens an SDL window with an OpenGL context and translates SDL events into WindowInput. Open
 * acquires the resources in steps, and the destructor releases whatever exists, so a step that
 * fails halfway needs no clean-up of its own. PumpEvents hands each event to the controller
 * tracking, then to the caller's callback, then to Feed. The drawable size is read again after the
 * queue is empty, so Feed scales positions with the size stored before that pump.
 */
#include "render/Window.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <algorithm>

namespace quill::render {

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string* error) {
    const auto fail = [error](std::string message) -> std::unique_ptr<Window> {
        if (error != nullptr) *error = std::move(message);
        return nullptr;
    };
    if (settings.width <= 0 || settings.height <= 0) return fail("window size must be positive");
    // Pairs with the SDL_QuitSubSystem in the destructor. The Window object is created only after
    // this succeeds, so the two calls stay balanced.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no display: ") + SDL_GetError());
    // SDL applies these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // From here a failing return destroys the Window, whose destructor skips null handles. The SDL
    // error text is copied into the message before that happens.
    std::unique_ptr<Window> window(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.width, settings.height, flags);
    if (window->window_ == nullptr) return fail(std::string("cannot open a window: ") + SDL_GetError());
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_ == nullptr)
        return fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(window->window_, window->context_);
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    // Makes GLEW load entry points that the driver does not list as extensions, which core
    // contexts need. glewInit also requires the context made current above.
    glewExperimental = GL_TRUE;
    const GLenum glew = glewInit();
    // GLEW asks for the GLX extension string, which a core context may refuse; that alone is
    // harmless when the core entry points are there.
    if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY && glCreateShader == nullptr)
        return fail(std::string("cannot load OpenGL: ") + reinterpret_cast<const char*>(glewGetErrorString(glew)));
    // Drains errors GLEW may have raised, so a later glGetError does not report them as its own.
    while (glGetError() != GL_NO_ERROR) {
    }
    SDL_GL_GetDrawableSize(window->window_, &window->width_, &window->height_);
    // Game controllers are optional: without them the sticks are the arrow keys.
    window->controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return window;
}

Window::~Window() {
    // Released in reverse order of creation: controllers before their subsystem, the context
    // before its window, video last.
    for (SDL_GameController* controller : opened_) SDL_GameControllerClose(controller);
    if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Flags add up over the pump: a press and release in the same call leave `pointerDown` and
// `pointerUp` both true and `pointerHeld` false.
void Window::PumpEvents(WindowInput& input, const std::function<void(const SDL_Event&)>& onEvent) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        TrackControllers(event);
        if (onEvent) onEvent(event);
        Feed(event, input);
    }
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
}

void Window::TrackControllers(const SDL_Event& event) {
    if (!controllers_) return;
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // `which` is the device index here; the same controller may be announced twice.
        SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
        if (controller == nullptr) return;
        // SDL returns the same pointer for a controller that is already open and raises its
        // reference count, so a pointer match finds the duplicate.
        if (std::find(opened_.begin(), opened_.end(), controller) != opened_.end()) {
            SDL_GameControllerClose(controller);  // drops the extra reference just taken
            return;
        }
        opened_.push_back(controller);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // `which` is the instance id here.
        SDL_GameController* controller = SDL_GameControllerFromInstanceID(event.cdevice.which);
        const auto it = std::find(opened_.begin(), opened_.end(), controller);
        // Only controllers in `opened_` are closed, which keeps one close for each open that was
        // kept.
        if (controller == nullptr || it == opened_.end()) return;
        SDL_GameControllerClose(controller);
        opened_.erase(it);
    }
}

void Window::Feed(const SDL_Event& event, WindowInput& input) {
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    // Window points -> drawable pixels, y flipped to the engine's bottom-left origin.
    const auto toScreen = [&](float x, float y) {
        // The clamp to 1 avoids dividing by zero. With a 640x1136 window on a 1280x2272 drawable,
        // both scales are 2 and point (100, 200) becomes (200, 2272 - 400) = (200, 1872).
        const float sx = static_cast<float>(width_) / static_cast<float>(std::max(windowWidth, 1));
        const float sy = static_cast<float>(height_) / static_cast<float>(std::max(windowHeight, 1));
        return Vector2(x * sx, static_cast<float>(height_) - y * sy);
    };
    switch (event.type) {
    case SDL_QUIT:
        input.quitRequested = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        // SDL can also report a touch as a mouse event marked SDL_TOUCH_MOUSEID. Those are skipped
        // because the finger cases below handle the touch, which would otherwise count twice.
        if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
        input.pointerHeld = true;
        input.pointerDown = true;
        input.pointerPosition = toScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
        input.pointerHeld = false;
        input.pointerUp = true;
        input.pointerPosition = toScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        input.pointerPosition = toScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        break;
    // Touch: the finger that lands while no other is down is the primary pointer until it
    // lifts; other fingers are ignored (fingers report 0..1 of the window).
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const long long finger = static_cast<long long>(event.tfinger.fingerId);
        // A finger claims the pointer only while `primaryFinger_` is -1; a second finger then
        // fails the comparison below and changes nothing.
        if (event.type == SDL_FINGERDOWN && primaryFinger_ < 0) primaryFinger_ = finger;
        if (finger != primaryFinger_) break;
        // Finger coordinates scale straight to the drawable, without the window size. On 640x1136,
        // (0.25, 0.25) becomes (160, 1136 - 284) = (160, 852).
        input.pointerPosition = Vector2(event.tfinger.x * static_cast<float>(width_),
                                        static_cast<float>(height_) - event.tfinger.y * static_cast<float>(height_));
        if (event.type == SDL_FINGERDOWN) {
            input.pointerHeld = true;
            input.pointerDown = true;
        } else if (event.type == SDL_FINGERUP) {
            input.pointerHeld = false;
            input.pointerUp = true;
            // Frees the pointer for the next finger that lands. A finger already down does not
            // take over, since only SDL_FINGERDOWN can claim it.
            primaryFinger_ = -1;
        }
        break;
    }
    case SDL_KEYDOWN:
        // Auto-repeat is dropped, so a held key is listed once, for its initial press.
        if (event.key.repeat == 0) input.keysDown.emplace_back(SDL_GetKeyName(event.key.keysym.sym));
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        // These flags stay set until WindowInput::BeginFrame, so losing and regaining focus within
        // one pump leaves both true.
        case SDL_WINDOWEVENT_FOCUS_LOST: input.focusLost = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: input.focusGained = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: input.minimized = true; break;
        case SDL_WINDOWEVENT_RESTORED: input.restored = true; break;
        default: break;
        }
        break;
    default:
        break;
    }
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace quill::render
