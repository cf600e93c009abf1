#pragma once
// Every instant at which a smooth function of time crosses one of a few levels, over a span:
// the function is sampled at a fixed step, crossings are bracketed by the samples and refined by
// Brent's method. A pair of crossings between two samples (a body grazing a level near its
// highest or lowest point) would leave the samples on one side, so wherever the samples show a
// maximum below a level, or a minimum above it, by less than the function can turn within a
// step, the extremum itself is located (golden-section search) and used as a sample. Between
// consecutive samples and extrema the function is then monotonic, so each bracket holds exactly
// one crossing and none is missed.
//
// Times are seconds on whatever scale the caller uses (here UTC seconds since 1970).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <vector>

namespace almanac {

struct Crossing {
  double time = 0.0;      // seconds
  std::size_t level = 0;  // index into the levels searched
  bool rising = false;    // the function passes the level upwards
};

// Brent's method (R. P. Brent, Algorithms for Minimization without Derivatives, 1973, chapter 4):
// inverse quadratic interpolation and secant steps, falling back to bisection, on a bracket
// [a, b] with fa = f(a) and fb = f(b) of opposite signs. Returns an instant within `tolerance`
// of a root.
template <typename Function>
double brentRoot(Function&& f, double a, double b, double fa, double fb, double tolerance) {
  double c = a;
  double fc = fa;
  double d = b - a;
  double e = d;
  for (int iteration = 0; iteration < 100; ++iteration) {
    if ((fb > 0.0) == (fc > 0.0)) {
      c = a;
      fc = fa;
      d = e = b - a;
    }
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    const double tol = 2.0 * std::numeric_limits<double>::epsilon() * std::fabs(b) + 0.5 * tolerance;
    const double m = 0.5 * (c - b);
    if (std::fabs(m) <= tol || fb == 0.0) return b;
    if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
      const double s = fb / fa;
      double p;
      double q;
      if (a == c) {
        p = 2.0 * m * s;
        q = 1.0 - s;
      } else {
        const double qa = fa / fc;
        const double r = fb / fc;
        p = s * (2.0 * m * qa * (qa - r) - (b - a) * (r - 1.0));
        q = (qa - 1.0) * (r - 1.0) * (s - 1.0);
      }
      if (p > 0.0) {
        q = -q;
      } else {
        p = -p;
      }
      if (2.0 * p < std::fmin(3.0 * m * q - std::fabs(tol * q), std::fabs(e * q))) {
        e = d;
        d = p / q;
      } else {
        d = e = m;
      }
    } else {
      d = e = m;
    }
    a = b;
    fa = fb;
    b += std::fabs(d) > tol ? d : (m > 0.0 ? tol : -tol);
    fb = f(b);
  }
  return b;
}

// A located extremum: its instant and value.
struct Extremum {
  double time;
  double value;
};

// The maximum (sign +1) or minimum (sign -1) of f inside [a, b], by golden-section search down
// to `tolerance` seconds.
template <typename Function>
Extremum goldenSectionExtremum(Function&& f, double a, double b, double sign, double tolerance) {
  constexpr double kInverseGolden = 0.6180339887498949;
  double x1 = b - kInverseGolden * (b - a);
  double x2 = a + kInverseGolden * (b - a);
  double f1 = sign * f(x1);
  double f2 = sign * f(x2);
  while (b - a > tolerance) {
    if (f1 > f2) {
      b = x2;
      x2 = x1;
      f2 = f1;
      x1 = b - kInverseGolden * (b - a);
      f1 = sign * f(x1);
    } else {
      a = x1;
      x1 = x2;
      f1 = f2;
      x2 = a + kInverseGolden * (b - a);
      f2 = sign * f(x2);
    }
  }
  return f1 > f2 ? Extremum{x1, sign * f1} : Extremum{x2, sign * f2};
}

// The crossings of f through each of `levels` between samples of it already taken (`points`, in
// time order: the samples' instants and f's values there), in time order within each pair of
// samples. `turnBound` bounds how far the function can rise above its largest sample (or fall
// below its smallest) near an extremum: half its second derivative's largest magnitude times
// the samples' spacing squared. Crossings are refined to `tolerance` seconds.
template <typename Function>
std::vector<Crossing> crossingsOfSamples(Function&& f, std::vector<Extremum> points, std::span<const double> levels,
                                         double turnBound, double tolerance) {
  // Extrema added where a graze may hide between samples.
  const std::size_t sampleCount = points.size();
  for (std::size_t j = 1; j + 1 < sampleCount; ++j) {
    const double v = points[j].value;
    const bool maximum = points[j - 1].value < v && v >= points[j + 1].value;
    const bool minimum = points[j - 1].value > v && v <= points[j + 1].value;
    if (!maximum && !minimum) continue;
    bool mayGraze = false;
    for (double level : levels) {
      mayGraze = mayGraze || (maximum ? (level > v && level <= v + turnBound)
                                      : (level < v && level >= v - turnBound));
    }
    if (mayGraze) {
      points.push_back(goldenSectionExtremum(f, points[j - 1].time, points[j + 1].time,
                                             maximum ? 1.0 : -1.0, tolerance));
    }
  }
  if (points.size() > sampleCount) {
    const auto earlier = [](const Extremum& a, const Extremum& b) { return a.time < b.time; };
    const auto firstExtremum = points.begin() + static_cast<std::ptrdiff_t>(sampleCount);
    std::sort(firstExtremum, points.end(), earlier);
    std::inplace_merge(points.begin(), firstExtremum, points.end(), earlier);
  }

  std::vector<Crossing> crossings;
  for (std::size_t j = 1; j < points.size(); ++j) {
    const Extremum& a = points[j - 1];
    const Extremum& b = points[j];
    for (std::size_t level = 0; level < levels.size(); ++level) {
      const double c = levels[level];
      const bool aboveA = a.value > c;
      const bool aboveB = b.value > c;
      if (aboveA == aboveB) continue;
      const double time = brentRoot([&](double t) { return f(t) - c; }, a.time, b.time, a.value - c,
                                    b.value - c, tolerance);
      crossings.push_back({time, level, aboveB});
    }
  }
  return crossings;
}

// The instants of samples from `start` to `end` at most `step` seconds apart, equally spaced,
// both ends included.
inline std::vector<double> sampleTimes(double start, double end, double step) {
  const auto intervals = static_cast<std::size_t>(std::ceil((end - start) / step));
  const std::size_t count = intervals < 1 ? 2 : intervals + 1;
  const double spacing = (end - start) / static_cast<double>(count - 1);
  std::vector<double> times(count);
  for (std::size_t j = 0; j < count; ++j) times[j] = j + 1 == count ? end : start + static_cast<double>(j) * spacing;
  return times;
}

// The crossings of f through each of `levels` from `start` to `end`, sampled every `step`
// seconds at most (crossingsOfSamples).
template <typename Function>
std::vector<Crossing> findCrossings(Function&& f, double start, double end, double step,
                                    std::span<const double> levels, double turnBound, double tolerance) {
  const std::vector<double> times = sampleTimes(start, end, step);
  std::vector<Extremum> points(times.size());
  for (std::size_t j = 0; j < times.size(); ++j) points[j] = {times[j], f(times[j])};
  return crossingsOfSamples(f, std::move(points), levels, turnBound, tolerance);
}

}  // namespace almanac
