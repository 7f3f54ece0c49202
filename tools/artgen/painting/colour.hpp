#pragma once
// The one colour type of every drawing in the generator: red, green and
// blue from 0 to 1, opacity given where it is painted.
struct Rgb {
    double r = 0, g = 0, b = 0;
};
