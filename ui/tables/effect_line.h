#pragma once
// The effect line of a skill description: a template from the data file with
// its value places filled by this code, never handed to printf.
#include <string>

namespace r6m {

// Fills the places of `text` in turn, the first with `first` and every later
// one with `second`, always as absolute values: "%.Nf" (N one digit) with N
// decimals, "%d" rounded with halves away from zero; "%%" is a percent sign.
// A template holding "%.0f" anywhere rounds both values down first. Anything
// else, malformed places included, is copied as written.
std::u32string EffectLine(const std::u32string& text, float first, float second);

}  // namespace r6m
