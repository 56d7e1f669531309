// The hero, a dock hand in a cap, in each of his places on the path. Place 1 stands ready at
// the left end; on the odd place of a column he has just stepped right and strides to the
// right; on the even place he has just jumped back to the left, knees drawn up; at place 11,
// past the gate, he cheers with both arms up. Poses are joint positions in the picture's own
// frame (0 to 1 across and down), drawn as a solid silhouette of round-capped limbs.

#include <QPainterPath>
#include <algorithm>
#include <tuple>

#include "lcd_ink.h"
#include "pictures.h"

namespace skin_art {

namespace {

// Joints of a figure that faces right; `facing` -1 mirrors it. A limb runs from the hip (legs)
// or the neck (arms) through its middle joint to its end: front knee and foot, back knee and
// foot; front elbow and hand, back elbow and hand.
struct Spine {
  QPointF head, neck, hip;
};
struct Limbs {
  QPointF front_middle, front_end, back_middle, back_end;
};
struct Pose {
  int facing;
  Spine spine;
  Limbs legs;
  Limbs arms;
};

constexpr Pose kReady = {
    1,
    {{0.52, 0.14}, {0.5, 0.31}, {0.5, 0.6}},
    {{0.6, 0.79}, {0.68, 0.97}, {0.42, 0.79}, {0.32, 0.97}},
    {{0.66, 0.45}, {0.74, 0.6}, {0.34, 0.45}, {0.27, 0.6}},
};
constexpr Pose kStride = {
    1,
    {{0.6, 0.13}, {0.54, 0.3}, {0.46, 0.6}},
    {{0.66, 0.76}, {0.84, 0.97}, {0.38, 0.8}, {0.16, 0.95}},
    {{0.7, 0.42}, {0.86, 0.5}, {0.32, 0.43}, {0.18, 0.55}},
};
constexpr Pose kJumpBack = {
    -1,
    {{0.64, 0.2}, {0.57, 0.38}, {0.44, 0.62}},
    {{0.7, 0.7}, {0.74, 0.95}, {0.3, 0.82}, {0.12, 0.92}},
    {{0.76, 0.46}, {0.9, 0.36}, {0.4, 0.46}, {0.22, 0.36}},
};
constexpr Pose kCheer = {
    1,
    {{0.5, 0.22}, {0.5, 0.38}, {0.5, 0.66}},
    {{0.64, 0.82}, {0.74, 0.98}, {0.36, 0.82}, {0.26, 0.98}},
    {{0.8, 0.28}, {0.86, 0.05}, {0.2, 0.28}, {0.14, 0.05}},
};

const Pose& PoseFor(int place) {
  if (place == 1) return kReady;
  if (place == 11) return kCheer;
  return place % 2 == 1 ? kStride : kJumpBack;
}

class Figure {
 public:
  Figure(QSize size, int facing)
      : w_(size.width() - 2.0), h_(size.height() - 2.0), facing_(facing) {}
  QPointF At(QPointF joint) const {
    const double x = facing_ > 0 ? joint.x() : 1.0 - joint.x();
    return {1.0 + x * w_, 1.0 + joint.y() * h_};
  }
  double HeadRadius() const { return std::min(h_ * 0.14, w_ * 0.22); }
  double Limb() const { return std::clamp(h_ * 0.11, 2.8, 3.8); }

 private:
  double w_;
  double h_;
  int facing_;
};

void StrokeLimb(QPainter& painter, const Figure& figure, double width,
                std::initializer_list<QPointF> joints) {
  QPainterPath path;
  bool first = true;
  for (const QPointF& joint : joints) {
    if (first)
      path.moveTo(figure.At(joint));
    else
      path.lineTo(figure.At(joint));
    first = false;
  }
  painter.strokePath(path, QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

}  // namespace

QImage DrawHero(int place, QSize size) {
  const Pose& pose = PoseFor(place);
  QImage image = NewSegment(size);
  QPainter painter;
  BeginInk(painter, image);
  const Figure figure(size, pose.facing);
  const double limb = figure.Limb();

  const Spine& spine = pose.spine;
  StrokeLimb(painter, figure, limb * 2.1, {spine.neck, spine.hip});
  for (const auto& [root, limbs, width] :
       {std::tuple{spine.hip, pose.legs, limb}, std::tuple{spine.neck, pose.arms, limb * 0.85}}) {
    StrokeLimb(painter, figure, width, {root, limbs.front_middle, limbs.front_end});
    StrokeLimb(painter, figure, width, {root, limbs.back_middle, limbs.back_end});
  }

  // Head with a cap whose peak points the way he faces.
  const QPointF head = figure.At(spine.head);
  const double r = figure.HeadRadius();
  painter.drawEllipse(head, r, r);
  painter.drawChord(QRectF(head.x() - r * 1.1, head.y() - r * 1.3, r * 2.2, r * 2.4), 0, 180 * 16);
  const double peak_end = head.x() + pose.facing * r * 2.0;
  painter.drawRect(QRectF(std::min(head.x(), peak_end), head.y() - r * 0.2, r * 2.0, r * 0.4));
  // An eye, cut out on the side he faces, so the direction reads even without the cap.
  painter.setCompositionMode(QPainter::CompositionMode_Clear);
  painter.drawEllipse(head + QPointF(pose.facing * r * 0.45, r * 0.3), r * 0.28, r * 0.28);
  return image;
}

}  // namespace skin_art
