// make_icons OUTDIR NAME SIZE...: paints the application icon at each size into
// OUTDIR/<size>x<size>/apps/<name>.png (the hicolor theme's layout). Runs at
// build time; exit status 1 when a file cannot be written.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/sdl/PngFile.h"
#include "packaging/IconArt.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: make_icons OUTDIR NAME SIZE...\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::string name = argv[2];
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 8 || size > 1024) {
      std::cerr << "make_icons: bad size " << argv[i] << "\n";
      return 2;
    }
    const std::string side = std::to_string(size);
    const std::filesystem::path dir = out / (side + "x" + side) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!engine::PngFile::Save(IconArt::Paint(size), (dir / (name + ".png")).string())) return 1;
  }
  return 0;
}
