// SDL2 window and GLES 3 context, with vertical sync off so the frame cap decides the rate.
#include "platform/video/game_window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include "platform/core/log.h"
#include "platform/render/render_settings.h"
#include "platform/video/display_yield.h"

namespace platform {

struct GameWindow::Handles {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ~Handles() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {

// Video and the GL library stay loaded from the first window to the end of the process: a driver
// gains nothing from being unloaded and loaded again, and some leak when they are.
bool keepVideoLoaded() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  if (SDL_GL_LoadLibrary(nullptr) != 0)
    Log::warning("cannot preload the GL library: {}", SDL_GetError());
  return true;
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::open(const std::string& title, int width, int height) {
  static const bool videoKept = keepVideoLoaded();
  if (!videoKept || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::error("no video device: {}", SDL_GetError());
    return nullptr;
  }
  auto handles = std::make_unique<Handles>();
  // Plain pixels: the renderer anti-aliases in a framebuffer of its own where that pays.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  handles->window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (handles->window) handles->context = SDL_GL_CreateContext(handles->window);
  if (!handles->context) {
    Log::error("cannot open a window with an OpenGL ES 3.0 context: {}", SDL_GetError());
    return nullptr;
  }
  SDL_GL_SetSwapInterval(0);
  Log::info("window open: {} ({})", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return std::unique_ptr<GameWindow>(new GameWindow(std::move(handles)));
}

GameWindow::GameWindow(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

GameWindow::~GameWindow() = default;

bool GameWindow::pollEvents() {
  if (eventReader_) return eventReader_();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) return false;
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
      toggleFullscreen();
    }
  }
  return true;
}

void GameWindow::toggleFullscreen() {
  DisplayChoice::fullscreen = !DisplayChoice::fullscreen;
}

void GameWindow::present() {
  SDL_GL_SwapWindow(handles_->window);
  if (fullscreen_ != DisplayChoice::fullscreen) {
    fullscreen_ = DisplayChoice::fullscreen;
    SDL_SetWindowFullscreen(handles_->window, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }
  yieldToDisplay();
}

int GameWindow::drawableWidth() const {
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(handles_->window, &w, &h);
  return w;
}

int GameWindow::drawableHeight() const {
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(handles_->window, &w, &h);
  return h;
}

}  // namespace platform
