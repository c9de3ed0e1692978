#pragma once
// Plain pairs of values used by authored tables.

struct DuoInt {
  int firstValue = 0;
  int secondValue = 0;
};

struct DuoFloat {
  float firstValue = 0.f;
  float secondValue = 0.f;
};

struct DuoDouble {
  double firstValue = 0.0;
  double secondValue = 0.0;
};
