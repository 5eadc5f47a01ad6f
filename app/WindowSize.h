#pragma once
// The main window's client size in pixels: the window keeps it, and batch pictures
// are drawn at it unless --size says otherwise.
namespace psiview {

inline constexpr int kWindowWidth = 673;
inline constexpr int kWindowHeight = 470;

} // namespace psiview
