#pragma once

class QWidget;

namespace psiview {
// The secondary windows place their controls at fixed positions drawn for an
// 8-point interface font of narrow metrics; with the desktop's larger default font the captions
// would run under the neighbouring controls.

void UseLayoutFont(QWidget &window);

} // namespace psiview
