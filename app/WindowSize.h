#pragma once
// The main window's client size in pixels: the window keeps it, and batch pictures
// are drawn at it unless --size says otherwise.
namespace psiview {

// Where the window opens (its frame's top left corner on the screen).
inline constexpr int kWindowLeft = 216;
inline constexpr int kWindowTop = 117;
inline constexpr int kWindowWidth = 673;
inline constexpr int kWindowHeight = 470;

} // namespace psiview
