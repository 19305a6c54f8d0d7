// Round steps for the ticks of charts and legends.
#pragma once

#include <cmath>
#include <initializer_list>

// The smallest of factors times a power of ten that is at least x (x > 0); 10 times that power
// when no factor reaches it.
inline double roundStepAtLeast(double x, std::initializer_list<double> factors = {1.0, 2.0, 5.0}) {
    const double decade = std::pow(10.0, std::floor(std::log10(x)));
    for (const double factor : factors)
        if (factor * decade >= x) return factor * decade;
    return 10 * decade;
}
