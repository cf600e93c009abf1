/*
 * Chooses a TrueType file for the sky labels: Arial under WINDIR when that variable is set,
 * otherwise the first suitable file in fontconfig's sorted list, or an empty string in builds
 * without fontconfig.
 */
#include "view/sky_label_font.h"

#include <cstring>

#include "platform/platform.h"

#ifdef VELKARIS_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

#ifdef VELKARIS_HAVE_FONTCONFIG
// Fontconfig's fonts for the generic family "sans-serif", best match first; the first scalable
// TrueType one that has a file wins.
std::string fontconfigSansSerif() {
  // This configuration belongs to the function, which must destroy it after the pattern and font
  // set made with it.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return {};
  std::string path;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
  // Both substitutions must run before FcFontSort, which expects a completed pattern.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcFontSet* fonts = FcFontSort(config, pattern, FcFalse, nullptr, &result)) {
    for (int i = 0; i < fonts->nfont && path.empty(); ++i) {
      FcChar8* format = nullptr;
      FcChar8* file = nullptr;
      FcBool scalable = FcFalse;
      // The format in the pattern is only a preference for sorting, so other formats can appear
      // and each candidate is tested again.
      if (FcPatternGetString(fonts->fonts[i], FC_FONTFORMAT, 0, &format) == FcResultMatch &&
          std::strcmp(reinterpret_cast<const char*>(format), "TrueType") == 0 &&
          FcPatternGetBool(fonts->fonts[i], FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable &&
          FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
        // Copies the name, because the font set owns the characters and is destroyed below.
        path = reinterpret_cast<const char*>(file);
      }
    }
    FcFontSetDestroy(fonts);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return path;
}
#endif

}  // namespace

std::string skyLabelFontPath() {
  if (const auto windir = platform::environmentVariable("WINDIR")) return *windir + "\\Fonts\\arial.ttf";
#ifdef VELKARIS_HAVE_FONTCONFIG
  return fontconfigSansSerif();
#else
  return {};
#endif
}
