// Hooks for the menu bar and dialogs (drawn with Dear ImGui inside the game window). Only
// platform code includes this: it speaks SDL.
#pragma once

#include <SDL.h>

// Called for every SDL event before the platform looks at it. Return true to swallow the event
// (for instance a key typed into a dialog), so the game's key state does not see it.
using PlatformEventHook = bool (*)(const SDL_Event& event);
// Called on each present, with the window as render target, after the game screen has been copied
// into the window and before SDL_RenderPresent: draw the menu bar and the dialogs here. Presents
// happen on ScreenFlip, on every draw call while the front screen is the target (the start-up
// texts), on ChangeWindowMode / SetGraphMode, and in ProcessMessage when the window was exposed.
using PlatformOverlayHook = void (*)(SDL_Renderer* renderer);
// Called once inside PlatformInit after the window and renderer exist, and once in PlatformEnd before
// they go (window and renderer are null then).
using PlatformLifecycleHook = void (*)(SDL_Window* window, SDL_Renderer* renderer);

void PlatformSetEventHook(PlatformEventHook hook);
void PlatformSetOverlayHook(PlatformOverlayHook hook);
void PlatformSetLifecycleHook(PlatformLifecycleHook hook);
// Pixels kept free above the game screen in window mode (the menu bar); 0 hides it. The window
// grows or shrinks by the difference.
void PlatformSetMenuBarHeight(int pixels);
int PlatformMenuBarHeight();
SDL_Window* PlatformWindow();
SDL_Renderer* PlatformRenderer();
// The rectangle of the window that shows the game screen (after scaling and the menu bar).
SDL_Rect PlatformGameViewport();
