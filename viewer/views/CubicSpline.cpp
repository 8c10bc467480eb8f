/*
 * Fits a cubic spline through the points and evaluates it. CreateSpline first uses the three
 * coefficient vectors as scratch for a tridiagonal system in the second derivatives: b holds the
 * diagonal, d the off-diagonal and c the right-hand side. It then eliminates forward, substitutes
 * back, and turns the solution into each interval's polynomial coefficients in place. EvalSpline
 * needs coefficients that CreateSpline made from the same t and v. It finds the interval by binary
 * search and evaluates in nested form. Both functions use only as many points as the shortest of
 * their arrays.
 */
#include "CubicSpline.h"

#include <algorithm>

namespace Contour_Module {

Outcome CreateSpline(std::span<const double> t, std::span<const double> v, SplineCoefficients& coefficients) {
    // Any extra values in the longer span are ignored rather than refused.
    const size_t n = std::min(t.size(), v.size());
    if (n < 2) return Outcome::Refused("Contour Error: CreateSpline(): n<2");
    // The negated comparison also refuses NaN abscissae, because any comparison with NaN is false.
    for (size_t k = 1; k < n; ++k)
        if (!(t[k] > t[k - 1]))
            return Outcome::Refused("Contour Error: CreateSpline(): X values out of order or duplicate");
    auto& b = coefficients.b;
    auto& c = coefficients.c;
    auto& d = coefficients.d;
    b.assign(n, 0);
    c.assign(n, 0);
    d.assign(n, 0);
    if (n == 2) {
        // With two points c and d stay zero, so every order evaluates the chord. For t = (0, 2)
        // and v = (1, 5) both b values are 2.
        b[0] = b[1] = (v[1] - v[0]) / (t[1] - t[0]);
        return Outcome::Ok();
    }
    // b: diagonal, d: off-diagonal, c: right-hand side of the system for the second derivatives.
    const size_t last = n - 1;
    d[0] = t[1] - t[0];
    // c[i + 1] briefly holds the slope of interval i. On the next line c[i] becomes the difference
    // of the slopes on its two sides.
    c[1] = (v[1] - v[0]) / d[0];
    for (size_t i = 1; i < last; ++i) {
        d[i] = t[i + 1] - t[i];
        b[i] = 2 * (d[i - 1] + d[i]);
        c[i + 1] = (v[i + 1] - v[i]) / d[i];
        c[i] = c[i + 1] - c[i];
    }
    b[0] = -d[0];
    b[last] = -d[last - 1];
    c[0] = 0;
    c[last] = 0;
    if (n > 3) {
        // These are third divided differences over the first four and the last four points. With
        // only three points the ends keep c = 0.
        c[0] = c[2] / (t[3] - t[1]) - c[1] / (t[2] - t[0]);
        c[last] = c[last - 1] / (t[last] - t[last - 2]) - c[last - 2] / (t[last - 1] - t[last - 3]);
        c[0] = c[0] * d[0] * d[0] / (t[3] - t[0]);
        c[last] = -c[last] * d[last - 1] * d[last - 1] / (t[last] - t[last - 3]);
    }
    // Forward elimination of the symmetric tridiagonal system: the same d serves as the entry
    // above and below the diagonal.
    for (size_t i = 1; i < n; ++i) {
        const double f = d[i - 1] / b[i - 1];
        b[i] -= f * d[i - 1];
        c[i] -= f * c[i - 1];
    }
    c[last] /= b[last];
    // Writing `i-- > 0` counts down from last - 1 to 0 without wrapping the unsigned index below
    // zero.
    for (size_t i = last; i-- > 0;) c[i] = (c[i] - d[i] * c[i + 1]) / b[i];
    b[last] = (v[last] - v[last - 1]) / d[last - 1] + d[last - 1] * (c[last - 1] + 2 * c[last]);
    for (size_t i = 0; i < last; ++i) {
        // b and d are computed from the unscaled c[i] and c[i + 1] before c[i] is tripled. Because
        // the loop runs upward, c[i + 1] is only scaled on the next pass.
        b[i] = (v[i + 1] - v[i]) / d[i] - d[i] * (c[i + 1] + 2 * c[i]);
        d[i] = (c[i + 1] - c[i]) / d[i];
        c[i] *= 3;
    }
    c[last] *= 3;
    d[last] = d[last - 1];
    return Outcome::Ok();
}

double EvalSpline(std::span<const double> t, std::span<const double> v,
                  const SplineCoefficients& coefficients, double u, int32_t order) {
    const size_t n = std::min({t.size(), v.size(), coefficients.b.size()});
    if (order < 0 || n < 2) return 0;
    size_t i = 0;
    // At or beyond the last abscissa, the last interval's cubic is extended. At or before t[0], i
    // stays 0 and the first cubic is extended.
    if (u >= t[n - 1]) {
        i = n - 2;
    } else if (u > t[0]) {
        // The first interval whose right end is not below u.
        i = static_cast<size_t>(std::lower_bound(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(n), u) -
                                t.begin()) -
            1;
    }
    const double dx = u - t[i];
    const double b = coefficients.b[i], c = coefficients.c[i], d = coefficients.d[i];
    switch (order) {
        case 0:
            return v[i] + dx * (b + dx * (c + dx * d));
        case 1:
            return b + dx * (2 * c + 3 * d * dx);
        case 2:
            return 2 * c + 6 * d * dx;
        case 3:
            return 6 * d;
        default:
            // For orders of 4 and above, the chord of the same interval is used, so this also
            // extrapolates linearly beyond the ends.
            return v[i] + dx * (v[i + 1] - v[i]) / (t[i + 1] - t[i]);
    }
}

}  // namespace Contour_Module
