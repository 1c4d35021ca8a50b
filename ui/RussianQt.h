#pragma once

namespace ferun {

// Loads Qt's own Russian translation, so that its dialog buttons ("Да", "Нет", "Отмена") speak the
// language of the rest of the interface. False when the translation is not installed.
bool installRussianQtTranslation();

} // namespace ferun
