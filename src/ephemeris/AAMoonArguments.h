#pragma once
// The fundamental arguments of the Moon's theory as polynomials in T, Julian centuries of TT from
// J2000.0 (Meeus, Astronomical Algorithms, 2nd ed., 47.1 to 47.5 and the additive arguments A1,
// A2, A3 of chapter 47). Values in degrees, not reduced; rates in degrees per Julian century.

struct CAAMoonArgumentPolynomial {
  double c[5];  // coefficients of T^0 .. T^4

  constexpr double value(double T) const { return c[0] + T * (c[1] + T * (c[2] + T * (c[3] + T * c[4]))); }
  constexpr double rate(double T) const { return c[1] + T * (2 * c[2] + T * (3 * c[3] + T * 4 * c[4])); }
};

namespace CAAMoonArguments {
inline constexpr CAAMoonArgumentPolynomial MeanLongitude{
    {218.3164477, 481267.88123421, -0.0015786, 1.0 / 538841.0, -1.0 / 65194000.0}};  // L'
inline constexpr CAAMoonArgumentPolynomial MeanElongation{
    {297.8501921, 445267.1114034, -0.0018819, 1.0 / 545868.0, -1.0 / 113065000.0}};  // D
inline constexpr CAAMoonArgumentPolynomial SunMeanAnomaly{
    {357.5291092, 35999.0502909, -0.0001536, 1.0 / 24490000.0, 0.0}};  // M
inline constexpr CAAMoonArgumentPolynomial MeanAnomaly{
    {134.9633964, 477198.8675055, 0.0087414, 1.0 / 69699.0, -1.0 / 14712000.0}};  // M'
inline constexpr CAAMoonArgumentPolynomial ArgumentOfLatitude{
    {93.2720950, 483202.0175233, -0.0036539, -1.0 / 3526000.0, 1.0 / 863310000.0}};  // F
inline constexpr CAAMoonArgumentPolynomial A1{{119.75, 131.849, 0.0, 0.0, 0.0}};      // action of Venus
inline constexpr CAAMoonArgumentPolynomial A2{{53.09, 479264.290, 0.0, 0.0, 0.0}};    // action of Jupiter
inline constexpr CAAMoonArgumentPolynomial A3{{313.45, 481266.484, 0.0, 0.0, 0.0}};   // flattening of the Earth
}  // namespace CAAMoonArguments
