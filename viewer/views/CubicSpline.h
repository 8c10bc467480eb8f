// Cubic interpolating spline through points (t(i), v(i)), t strictly increasing.
//
// Method (Forsythe, Malcolm and Moler, "Computer Methods for Mathematical Computations", routines SPLINE
// and SEVAL): the second derivatives solve a tridiagonal system whose end conditions match the third
// derivative at each end with that of the cubic through the four end points (for three points the end
// conditions are zero). Between t(i) and t(i + 1) the curve is
//     v(i) + b(i) dx + c(i) dx^2 + d(i) dx^3,  dx = u - t(i).
// Two points give the straight line through them. The spline passes through every point exactly.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Outcome.h"

namespace Contour_Module {

struct SplineCoefficients {
    std::vector<double> b, c, d;  // one per point
};

// Refused ("Contour Error: CreateSpline(): n<2" or "...: X values out of order or duplicate") for
// fewer than two points or abscissae that do not increase.
Outcome CreateSpline(std::span<const double> t, std::span<const double> v, SplineCoefficients& coefficients);

// The spline's value (order 0) or its first, second or third derivative (orders 1 to 3) at u; beyond
// the ends the end cubic goes on. Another order >= 4 gives the straight line between the interval's
// points; a negative order or fewer than two points give 0.
double EvalSpline(std::span<const double> t, std::span<const double> v,
                  const SplineCoefficients& coefficients, double u, int32_t order);

}  // namespace Contour_Module
