/*
 * Puts files and one-colour pictures below the test's program folder, making the sub-folders first
 * because neither a stream nor QImage creates them.
 */
#include "skin_fixture.h"

#include <fstream>

namespace morvik::test {

void SkinFixture::WriteFile(const std::string& relative, const std::string& bytes) const {
  const std::filesystem::path path = env.ProgramDir() + relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

void SkinFixture::SavePicture(const std::string& relative, int width_px, int height_px,
                              QRgb colour) const {
  const std::filesystem::path path = env.ProgramDir() + relative;
  std::filesystem::create_directories(path.parent_path());
  QImage image(width_px, height_px, QImage::Format_ARGB32);
  image.fill(colour);
  // A failed save marks the test as failed but returns only from this helper.
  ASSERT_TRUE(image.save(QString::fromStdString(path.string()))) << relative;
}

}  // namespace morvik::test
