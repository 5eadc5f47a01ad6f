#pragma once
// Writing a picture to a file so that success means a whole picture: written to a
// temporary file beside the target, every write and the close checked, then renamed
// over it. On any failure the target is left as it was and no part-written file
// stays behind. The format follows the name's suffix (png, jpg, bmp, ... as far as
// the toolkit writes it); a name without one gets PNG.
#include <QImage>
#include <QString>

namespace psiview {

// Throws PsiError naming the file and the reason: an unknown suffix, a target that
// is no regular file, or a write that failed (disk full, no permission).
void WritePicture(const QImage &image, const QString &path);

} // namespace psiview
