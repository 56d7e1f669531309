#include "platform/metafile_reader.h"

#include <QFile>
#include <algorithm>

#include "platform/emf_player.h"
#include "platform/paths.h"
#include "platform/wmf_player.h"

namespace platform {

namespace {

// Metafiles for pictures are small; a larger file is refused before it is read whole.
constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;

}  // namespace

bool IsMetafileExtension(const std::string& extension) {
  const QString ext = QString::fromStdString(extension).toLower();
  return ext == QLatin1String("wmf") || ext == QLatin1String("emf");
}

bool IsMetafilePath(const std::string& path) {
  const size_t name_start = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (name_start != std::string::npos && dot < name_start)) {
    return false;
  }
  return IsMetafileExtension(path.substr(dot + 1));
}

PictureResult DecodeMetafile(const QByteArray& bytes, const std::string& name, int scale) {
  const size_t size = static_cast<size_t>(bytes.size());
  scale = std::clamp(scale, 1, 8);
  QImage image;
  const std::string error = metafile::LooksLikeEmf(bytes.constData(), size)
                                ? metafile::ReadEmf(bytes.constData(), size, scale, &image)
                                : metafile::ReadWmf(bytes.constData(), size, scale, &image);
  if (error.empty()) return {forms::Picture::FromImage(image), {}};
  // A metafile that plays only in part names the file, as other pictures that decode only in
  // part do: a skin has many pictures. One that is no metafile at all gets the message alone.
  if (error.rfind("Damaged", 0) == 0) return {{}, name + ": " + error};
  return {{}, error};
}

PictureResult ReadMetafile(const std::string& path, int scale) {
  QFile file(QString::fromStdString(ResolvePath(path)));
  if (!file.open(QIODevice::ReadOnly)) return {{}, file.errorString().toStdString()};
  if (file.size() > kMaxFileBytes) return {{}, "Invalid metafile: the file is too large"};
  const QByteArray bytes = file.readAll();
  if (bytes.size() != file.size()) return {{}, file.errorString().toStdString()};
  return DecodeMetafile(bytes, path, scale);
}

}  // namespace platform
