// The default skin's Config.ini: a header for people who make skins, the fixed sections, and
// one picture section per control with exactly its design rectangle, in the design order.

#include <algorithm>
#include <cctype>
#include <sstream>

#include "face/skin_design.h"
#include "skin_files.h"

namespace skin_art {

namespace {

// Builds the text of an ini file from constants and the SkinDesign() table, and reads such text
// back into an IniText that Value() can query. ConfigIniText() ends its lines with CR LF, and
// ParseIni() splits at LF and lets Trim() drop the CR, so the two fit together. Keys are
// lower-cased both when stored and when looked up, while section names keep their case.
// PictureFileName(), ScaledFileName() and DataPath() turn an image number, a scale and a folder
// into names and paths. Nothing here touches the disk or keeps state between calls.
constexpr const char* kHeader[] = {
    "; Config.ini - the skin of the Morvik simulator.",
    ";",
    "; This file names the pictures that make up the unit and says where each one lies. The",
    "; program only reads it: copy it together with the Graphics folder to make a skin of",
    "; your own. Lines that start with ';' are comments.",
    ";",
    "; Folders are looked up in the program's data folders (see Readme.txt), '\\' between names.",
    "; Colours are written $00BBGGRR: two hexadecimal digits each of blue, green and red.",
    ";",
    "; [Common]      SkinDir holds every Filename of the picture sections. GameWidth and",
    ";               GameHeight are the size of the unit, and of the window.",
    "; [Fullscreen]  BackdropFile and LogoFile lie in BackdropDir (nil: none). BackdropStretch",
    ";               1 stretches the backdrop over the screen, 0 centres it at its own size.",
    ";               BgColor fills the screen where no picture covers it. GameOffsetX and",
    ";               GameOffsetY place the unit in pixels, or Center. LogoPosition: 0 top",
    ";               left, 1 top right, 2 bottom left, 3 bottom right.",
    "; [VideoMode]   TranspColor is see-through in the window: give the body picture's",
    ";               surroundings exactly this colour (or full transparency in a PNG) and the",
    ";               window takes the outline of the unit.",
    "; [Manual]      The folder of the manual's pages 1.bmp to 8.bmp, and their size.",
    "; [Image1] to [Image85]",
    ";               One picture each, drawn at its own size from Left, Top (it is neither",
    ";               stretched nor centred), so make every picture exactly Width x Height.",
    ";               A PNG uses its own transparency; in a BMP the colour of the bottom-left",
    ";               pixel is see-through. Filename=nil gives no picture of its own: the four",
    ";               digit positions show copies of the glyphs of Image39 to Image48.",
};

// Blank text gives an empty string; the early return also keeps npos out of the length sum. For "
// a\r" first and last are both 1, so the length is 1 and "a" remains.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 can be.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

// The digit positions 26 to 29 have no file of their own. For other numbers at() throws when the
// table has no such entry.
std::string PictureFileName(int image_no) {
  if (image_no >= 26 && image_no <= 29) return "nil";
  return std::string(morvik::SkinDesign().at(static_cast<size_t>(image_no)).name) + ".png";
}

std::string ScaledFileName(const std::string& name, int scale) {
  if (scale == 1) return name;
  const size_t dot = name.rfind('.');
  const size_t at = dot == std::string::npos ? name.size() : dot;
  return name.substr(0, at) + "@" + std::to_string(scale) + "x" + name.substr(at);
}

std::string ConfigIniText() {
  std::ostringstream out;
  const auto line = [&out](const std::string& text) { out << text << "\r\n"; };
  for (const char* text : kHeader) line(text);
  line("");
  line("[Common]");
  line("SkinDir=Graphics\\Skin\\");
  // Width and height must equal kBodySize in body_art.cpp, which is written out separately there.
  line("GameWidth=564");
  line("GameHeight=372");
  line("");
  line("[Fullscreen]");
  line("BackdropDir=Graphics\\Backdrops\\");
  line(std::string("BackdropFile=") + kBackdropFile);
  line("BackdropStretch=1");
  // Read as blue 10, green 1B, red 2A: a dark brown of red 42, green 27, blue 16.
  line("BgColor=$00101B2A");
  line("GameOffsetX=Center");
  line("GameOffsetY=Center");
  line(std::string("LogoFile=") + kLogoFile);
  line("LogoPosition=1");
  line("");
  line("[VideoMode]");
  // The same colour that HardEdged() gives the pixels outside the case, so the two must change
  // together.
  line("TranspColor=$00ff00ff");
  line("");
  line("[Manual]");
  line("ManualDir=Graphics\\Manual\\");
  line("ManualWidth=415");
  line("ManualHeight=270");
  // Starts at 1, so entry 0 of the design table gets no section.
  for (int n = 1; n <= 85; ++n) {
    const morvik::SegmentDesign& design = morvik::SkinDesign().at(static_cast<size_t>(n));
    line("");
    line("[Image" + std::to_string(n) + "]");
    line(std::string("; ") + design.name);
    line("Filename=" + PictureFileName(n));
    line("Left=" + std::to_string(design.rect.left));
    line("Top=" + std::to_string(design.rect.top));
    line("Width=" + std::to_string(design.rect.width));
    line("Height=" + std::to_string(design.rect.height));
  }
  return out.str();
}

// The folder must end in its own separator, since the name is joined on directly. Backslashes are
// replaced before root is added, so root stays untouched.
QString DataPath(const QString& root, const std::string& folder, const std::string& name) {
  QString path = QString::fromStdString(folder + name);
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return root + QStringLiteral("/data/") + path;
}

// A missing section, a missing key and an empty value all give an empty string, so callers can't
// tell them apart.
std::string IniText::Value(const std::string& section, const std::string& key) const {
  const auto s = sections.find(section);
  if (s == sections.end()) return {};
  const auto k = s->second.find(Lower(key));
  return k == s->second.end() ? std::string() : k->second;
}

IniText ParseIni(const std::string& text) {
  IniText ini;
  std::istringstream in(text);
  std::string raw;
  std::map<std::string, std::string>* section = nullptr;
  while (std::getline(in, raw)) {
    const std::string line = Trim(raw);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      const std::string name = line.substr(1, line.size() - 2);
      // A repeated header is listed again in section_order, but its keys join the section already
      // there.
      ini.section_order.push_back(name);
      section = &ini.sections[name];
      continue;
    }
    const auto equals = line.find('=');
    // Skips lines without '=' and entries ahead of the first section header.
    if (section == nullptr || equals == std::string::npos) continue;
    // Splits at the first '=', so a value may hold more of them. emplace keeps the first value
    // when a key is repeated.
    section->emplace(Lower(Trim(line.substr(0, equals))), Trim(line.substr(equals + 1)));
  }
  return ini;
}

}  // namespace skin_art
