#pragma once
// Where the sky view finds its label font.
#include <string>

// WINDIR + "\\Fonts\\arial.ttf" when the WINDIR variable is set; otherwise the best sans-serif
// TrueType font that fontconfig knows. Empty when there is none.
std::string skyLabelFontPath();
