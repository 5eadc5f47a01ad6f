#include "app/PictureFile.h"

#include "grid/PsiError.h"
#include "grid/RegularFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace psiview {

namespace {

[[noreturn]] void Fail(const QString &path, const QString &why) {
  throw PsiError(
      QString("Nie udało się zapisać obrazu do pliku %1: %2.").arg(path, why).toStdString());
}

// The system's reason where it gave one (a full disk, a file size limit).
QString WriteFailure(int error) {
  QString why = "zapis się nie powiódł";
  if (error != 0)
    why += " (" + QString::fromLocal8Bit(std::strerror(error)) + ")";
  return why;
}

QByteArray FormatFor(const QString &path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix.isEmpty())
    return "png";
  const QList<QByteArray> known = QImageWriter::supportedImageFormats();
  if (!known.contains(suffix.toLatin1())) {
    QStringList names;
    for (const QByteArray &format : known)
      names << QString::fromLatin1(format);
    Fail(path, QString("nieznany format „%1” (znane: %2)").arg(suffix, names.join(", ")));
  }
  return suffix.toLatin1();
}

} // namespace

void WritePicture(const QImage &image, const QString &path) {
  if (image.isNull())
    Fail(path, "brak obrazu");
  const QByteArray format = FormatFor(path);
  try {
    RefuseIfNotRegular(path.toStdString());
  } catch (const PsiError &e) {
    Fail(path, QString::fromUtf8(e.what()).chopped(1)); // without its full stop
  }
  // Encoded in memory first, where it cannot fail half-way: a failing file write
  // then never reaches the encoder's error path (which leaks in the PNG writer).
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(image))
    Fail(path, writer.errorString());
  QSaveFile file(path);
  // Unbuffered: the write reaches the file at once and its failure is seen there; a
  // buffered tail failing in the final flush would pass the commit unnoticed.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    Fail(path, file.errorString());
  errno = 0;
  const bool written = file.write(bytes) == bytes.size() && file.error() == QFileDevice::NoError;
  const int writeErrno = errno;
  if (!written) {
    file.cancelWriting();
    Fail(path, WriteFailure(writeErrno));
  }
  errno = 0;
  if (!file.commit())
    Fail(path, WriteFailure(errno));
}

} // namespace psiview
