#pragma once
#include <boost/multiprecision/cpp_dec_float.hpp>

// The arbitrary-precision decimal of big balances.
using BigNumber = boost::multiprecision::cpp_dec_float_50;
