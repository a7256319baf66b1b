#include "platform/file_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>

#include "platform/ui_text.h"

namespace ringlark {
namespace {

QString from_utf8(const std::string& text) { return QString::fromUtf8(text); }

// The widget-based Qt dialog with the checks its native counterparts make. A save name is taken
// from the name field exactly as typed: Qt would split a name holding double quotes into several
// and adds its default suffix only to names without any dot.
class CheckedFileDialog : public QFileDialog {
 public:
  CheckedFileDialog(QWidget* parent, const FileDialog& settings) : QFileDialog(parent), settings_(settings) {}

  // The save path confirmed, with the extension added; empty for the open kind.
  const QString& saved_path() const { return saved_path_; }

  void accept() override {
    if (acceptMode() == AcceptOpen) {
      QFileDialog::accept();
      return;
    }
    const QString typed = findChild<QLineEdit*>("fileNameEdit")->text();
    if (typed.isEmpty()) return;
    QString path = directory().absoluteFilePath(typed);
    if (QFileInfo(path).isDir()) {
      QFileDialog::accept();  // a folder typed or picked: Qt goes into it
      return;
    }
    const QString extension = u'.' + from_utf8(settings_.default_extension());
    if (extension.size() > 1 && !path.endsWith(extension, Qt::CaseInsensitive)) path += extension;
    const QFileInfo file(path);
    if (settings_.folder_must_exist() && !file.absoluteDir().exists()) {
      warn(QCoreApplication::translate(ui_text_context, "文件夹“%1”不存在。")
               .arg(QDir::toNativeSeparators(file.absolutePath())));
      return;
    }
    const std::string native_path = QDir::toNativeSeparators(file.absoluteFilePath()).toUtf8().toStdString();
    if (const std::string refusal = settings_.refusal(native_path); !refusal.empty()) {
      warn(ui_text(refusal));
      return;
    }
    if (file.exists() && settings_.ask_before_overwriting() &&
        QMessageBox::question(this, windowTitle(),
                              QCoreApplication::translate(ui_text_context, "“%1”已经存在。\n要替换它吗？")
                                  .arg(file.fileName())) != QMessageBox::Yes) {
      return;
    }
    saved_path_ = file.absoluteFilePath();
    QDialog::accept();
  }

 private:
  void warn(const QString& text) {
    QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);  // paths are data, never markup
    box.exec();
  }

  const FileDialog& settings_;
  QString saved_path_;
};

}  // namespace

QStringList qt_name_filters(std::string_view filter) {
  const QStringList items =
      QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size())).split(u'|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
    const QString name = ui_text(items[i].toStdString());
    QString patterns = items[i + 1];
    if (name.isEmpty() && patterns.isEmpty()) break;  // the closing "||"
    patterns.replace(u';', u' ');
    filters << QStringLiteral("%1 (%2)").arg(name, patterns.trimmed());
  }
  return filters;
}

FileDialog::FileDialog(QWidget* owner) : QObject(owner), owner_(owner) {}

bool FileDialog::show() {
  CheckedFileDialog dialog(owner_, *this);
  // The widget-based dialog runs in this process, so its nested loop keeps our timers ticking
  // and tests can answer it.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !ask_before_overwriting_);
  const bool open = kind_ == FileDialogKind::open;
  dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(open && file_must_exist_ ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (!title_.empty()) dialog.setWindowTitle(ui_text(title_));
  const QStringList filters = qt_name_filters(filter_);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!default_extension_.empty()) dialog.setDefaultSuffix(from_utf8(default_extension_));
  if (!initial_directory_.empty()) dialog.setDirectory(from_utf8(initial_directory_));
  if (!file_name_.empty()) {
    // A full path opens in its own folder; a bare name is proposed in the initial directory.
    dialog.selectFile(from_utf8(file_name_));
  }
  if (dialog.exec() != QDialog::Accepted) return false;
  const QStringList chosen = open ? dialog.selectedFiles() : QStringList{dialog.saved_path()};
  if (chosen.isEmpty()) return false;
  const QFileInfo file(chosen.first());
  file_name_ = QDir::toNativeSeparators(file.absoluteFilePath()).toUtf8().toStdString();
  QDir::setCurrent(file.absolutePath());
  return true;
}

}  // namespace ringlark
