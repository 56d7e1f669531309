#include "skin/zoom_steps.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <vector>

#include "system/integer.h"

namespace morvik::skin {

namespace {

bool IsStep(int zoom) {
  return std::find(kZoomSteps.begin(), kZoomSteps.end(), zoom) != kZoomSteps.end();
}

bool Fits(double scale, int unit_w, int unit_h, int area_w, int area_h) {
  // Sizes are whole pixels; a hair of rounding must not turn 200 % on 1128 pixels away.
  constexpr double kSlack = 1e-9;
  return unit_w * scale <= area_w + kSlack && unit_h * scale <= area_h + kSlack;
}

}  // namespace

int ParseZoom(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "fit") return kZoomFit;
  const std::optional<int> value = sys::ParseInteger(text);
  return value && IsStep(*value) ? *value : 100;
}

std::string ZoomText(int zoom) { return zoom == kZoomFit ? "Fit" : std::to_string(zoom); }

double FitScale(int unit_w, int unit_h, int area_w, int area_h) {
  if (unit_w <= 0 || unit_h <= 0 || area_w <= 0 || area_h <= 0) return 1.0;
  return std::min(static_cast<double>(area_w) / unit_w, static_cast<double>(area_h) / unit_h);
}

int LargestFittingStep(int unit_w, int unit_h, int area_w, int area_h) {
  int largest = kZoomSteps.front();
  for (int step : kZoomSteps) {
    if (Fits(step / 100.0, unit_w, unit_h, area_w, area_h)) largest = step;
  }
  return largest;
}

double ZoomScale(int zoom, int unit_w, int unit_h, int area_w, int area_h) {
  if (zoom == kZoomFit) return FitScale(unit_w, unit_h, area_w, area_h);
  const int largest = LargestFittingStep(unit_w, unit_h, area_w, area_h);
  return std::min(IsStep(zoom) ? zoom : 100, largest) / 100.0;
}

int StepZoom(int zoom, int direction, int unit_w, int unit_h, int area_w, int area_h) {
  const int largest = LargestFittingStep(unit_w, unit_h, area_w, area_h);
  const double fit = FitScale(unit_w, unit_h, area_w, area_h);
  // The steps in order of size, fit among them: below 100 % on a screen too small for the unit,
  // after the largest step where it is larger than that.
  std::vector<int> sequence;
  if (fit < kZoomSteps.front() / 100.0) sequence.push_back(kZoomFit);
  for (int step : kZoomSteps) {
    if (step <= largest) sequence.push_back(step);
  }
  if (fit > largest / 100.0) sequence.push_back(kZoomFit);
  // Where the zoom stands now; a step that no longer fits stands at the largest one.
  const int effective = zoom == kZoomFit ? kZoomFit : std::min(IsStep(zoom) ? zoom : 100, largest);
  size_t at = static_cast<size_t>(std::find(sequence.begin(), sequence.end(), effective) -
                                  sequence.begin());
  if (direction > 0 && at + 1 < sequence.size()) ++at;
  if (direction < 0 && at > 0) --at;
  return sequence[at];
}

forms::Rect LogoRect(int corner, int logo_w, int logo_h, int screen_w, int screen_h) {
  const int left = corner == 1 || corner == 3 ? screen_w - logo_w : 0;
  const int top = corner == 2 || corner == 3 ? screen_h - logo_h : 0;
  return {left, top, logo_w, logo_h};
}

int LogoCorner(int wanted, int logo_w, int logo_h, int screen_w, int screen_h,
               const forms::Rect& unit) {
  const forms::Rect from = LogoRect(wanted, logo_w, logo_h, screen_w, screen_h);
  int best = -1;
  double best_distance = std::numeric_limits<double>::infinity();
  for (int corner = 0; corner < 4; ++corner) {
    const forms::Rect at = LogoRect(corner, logo_w, logo_h, screen_w, screen_h);
    if (at.Overlaps(unit)) continue;
    const double distance = std::hypot(at.left - from.left, at.top - from.top);
    // The wanted corner itself is at distance 0; ties go to the lower corner number.
    if (distance < best_distance) {
      best_distance = distance;
      best = corner;
    }
  }
  return best;
}

}  // namespace morvik::skin
