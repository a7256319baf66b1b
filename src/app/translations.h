#pragma once

#include "app/ui_language.h"

class QCoreApplication;

namespace ringlark {

// Makes the program's texts and Qt's own (the file dialogs, the standard buttons) speak the
// language: English through the program's translation, built into it; Chinese through Qt's
// translation, as the program's own texts are Chinese already. False when a translation is
// missing (Qt's Chinese one is a separate package); Qt then keeps its English texts.
bool install_translations(QCoreApplication& application, UiLanguage language);

}  // namespace ringlark
