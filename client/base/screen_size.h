#pragma once
// The game's picture: every screen is laid out on this back buffer, whatever the window's size.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
