#pragma once

class QCoreApplication;

namespace ringlark {

// Makes Qt's own texts (the file dialogs, the standard buttons, the overwrite question) speak
// Chinese like the window. False when Qt's Chinese translation is not installed; Qt then keeps
// its English texts.
bool install_qt_translation(QCoreApplication& application);

}  // namespace ringlark
