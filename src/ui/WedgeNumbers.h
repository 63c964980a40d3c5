#pragma once

#include <string>

// How the wedge's figures read in the summary line and on its pictures.

enum class QLSign { whenNegative, always };

// One decimal with a true minus sign, and a plus where asked; zero unsigned.
std::string oneDecimal(double value, QLSign sign = QLSign::whenNegative);

// A tone in percent: whole where it is whole to a tenth ("80 %", "2.5 %").
std::string tonePercent(double tone);
