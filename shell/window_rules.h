#pragma once
// The main window's title, starting size and pixel scale.
struct SDL_Window;

namespace r6shell {

constexpr const char* kWindowTitle = "Wexana2";
constexpr int kMinContentWidth = 960;
constexpr int kMinContentHeight = 540;

// Starting content size for a visible screen area of W × H: width
// min(0.9 W, 1600), height min(width × 9 / 16, 0.9 H), rounded.
void ContentSize(double visibleWidth, double visibleHeight, int& width, int& height);

// Drawable pixels per window unit; 1 without a window.
float PixelScale(SDL_Window* window);

}  // namespace r6shell
