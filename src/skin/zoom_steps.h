#pragma once
// The zoom of the unit as pure rules: the steps it goes through, how the stored text reads, and
// which steps fit an area of the screen. A zoom is a percent step, or kZoomFit for the largest
// size that fits the area. Sizes are the unit's in design pixels and the area's in screen pixels.

#include <array>
#include <string>
#include <string_view>

#include "forms/types.h"

namespace morvik::skin {

inline constexpr int kZoomFit = 0;
inline constexpr std::array<int, 7> kZoomSteps = {100, 125, 150, 200, 250, 300, 400};

// The stored text: a step's percent in decimal, or "Fit"; anything else (absent included) reads
// as 100.
int ParseZoom(std::string_view text);
std::string ZoomText(int zoom);

// The largest scale at which the unit lies wholly inside the area.
double FitScale(int unit_w, int unit_h, int area_w, int area_h);
// The largest step whose size fits the area; 100 when none does.
int LargestFittingStep(int unit_w, int unit_h, int area_w, int area_h);
// The scale a zoom gives in this area: a step too large for it falls back to the largest that
// fits; fit gives FitScale.
double ZoomScale(int zoom, int unit_w, int unit_h, int area_w, int area_h);
// One step up (direction > 0) or down from `zoom`, through the steps that fit and then fit
// (when it is larger than the largest step); the ends stay where they are.
int StepZoom(int zoom, int direction, int unit_w, int unit_h, int area_w, int area_h);

// The corner of the logo (0 top left, 1 top right, 2 bottom left, 3 bottom right) nearest to
// `wanted` where a logo of this size does not overlap `unit`, on a screen of this size; -1 when
// every corner overlaps it.
int LogoCorner(int wanted, int logo_w, int logo_h, int screen_w, int screen_h,
               const forms::Rect& unit);
// The logo's rectangle in a corner.
forms::Rect LogoRect(int corner, int logo_w, int logo_h, int screen_w, int screen_h);

}  // namespace morvik::skin
