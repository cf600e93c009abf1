#pragma once
// Term layout of the Moon's low-precision series (Van Flandern and Pulkkinen 1979). The tables
// themselves are generated into lunar_series_terms.h.

// The fundamental arguments the terms combine, radians.
enum class LunarArgument : unsigned char { M, F, D, N, G };

// One summand of a term's argument: +-1 or +-2 times a fundamental argument.
struct LunarArgumentPart {
  int multiple;
  LunarArgument argument;
};

// coefficient x sin or cos(sum of parts), the parts added in their order (2D as D + D).
struct LunarSeriesTerm {
  double coefficient;
  int partCount;
  LunarArgumentPart parts[4];
};
