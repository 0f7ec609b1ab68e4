#pragma once
// Orientations of the screen, numbered as the design numbers them (1 and 2 portrait, 3 and 4 landscape).
namespace kit {

enum class InterfaceOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeRight = 3, LandscapeLeft = 4 };

constexpr bool isLandscape(InterfaceOrientation o) {
    return o == InterfaceOrientation::LandscapeLeft || o == InterfaceOrientation::LandscapeRight;
}
constexpr bool isPortrait(InterfaceOrientation o) { return !isLandscape(o); }

}  // namespace kit
