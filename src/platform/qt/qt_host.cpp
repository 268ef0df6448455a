/*
 * Implements the platform host on Qt. It shows modal dialogs, message boxes, file and print
 * dialogs, and the help browser, and keeps settings in QSettings. QtHost keeps a stack of the
 * dialog widgets that are open, innermost last. WidgetOf and TopWidget use this stack to choose
 * the parent of every dialog it opens, and ShowModal pushes and pops it around each modal run.
 * Settings writes are synced at once, and a failure is reported through the current host's message
 * box.
 */
#include "platform/qt/qt_host.h"

#include <malloc.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSettings>

#include "platform/qt/dialog_widget.h"
#include "platform/qt/qt_dc.h"
#include "platform/qt/qt_display.h"
#include "platform/qt/worksheet_pdf.h"
#include "platform/qt/x11_guide.h"
#include "platform/text.h"
#include "platform/window.h"
#include "platform/worksheet.h"

namespace vl::qt {

// The 52-letter width divided by 26 is twice the average letter width; adding 1 and halving rounds
// that average. For example, 364 px gives 14, then (14 + 1) / 2 = 7.
void BaseUnitsOf(const QFont& font, int& baseX, int& baseY) {
  QFontMetrics fm(font);
  const int letters =
      fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  baseX = (letters / 26 + 1) / 2;
  baseY = font.pixelSize();
}

// ---- help window

HelpWindow::~HelpWindow() { delete browser_.data(); }

// One browser is made on first use and kept after it is closed, so each later call reuses the same
// window. The command argument is ignored.
void HelpWindow::Open(const std::string& file, int) {
  if (!browser_) {
    browser_ = new QTextBrowser();
    browser_->setAttribute(Qt::WA_DeleteOnClose, false);
    browser_->setWindowTitle(QStringLiteral("数学用語 - Velorin"));
    browser_->setOpenExternalLinks(false);
    browser_->resize(640, 480);
  }
  const QString path = QString::fromUtf8(file.c_str());
  QFile f(path);
  QFileInfo info(path);
  if (!info.exists() || !info.isFile()) {
    browser_->setPlainText(QStringLiteral("ヘルプ ファイル「%1」が見つかりません。").arg(path));
  } else if (!f.open(QIODevice::ReadOnly)) {
    browser_->setPlainText(
        QStringLiteral("ヘルプ ファイル「%1」を読み込めません: %2").arg(path, f.errorString()));
  } else {
    const QByteArray data = f.readAll();
    // Relative image and link paths in the page resolve against the help file's own folder.
    browser_->setSearchPaths({info.absolutePath()});
    browser_->setHtml(QString::fromUtf8(data));
  }
  browser_->show();
  browser_->raise();
  browser_->activateWindow();
}

// ---- settings

namespace {
QString KeyOf(std::string_view key) { return QString::fromUtf8(key.data(), key.size()); }
}  // namespace

// Each call opens a fresh QSettings. A store that reports an error, or a key that is absent, gives
// no value.
std::optional<std::string> QtSettings::Get(std::string_view key) {
  QSettings s(QStringLiteral("Orvanel"), QStringLiteral("Velorin"));
  if (s.status() != QSettings::NoError) return std::nullopt;
  const QVariant v = s.value(KeyOf(key));
  if (!v.isValid()) return std::nullopt;
  return v.toString().toStdString();
}

bool QtSettings::Set(std::string_view key, std::string_view value) {
  QSettings s(QStringLiteral("Orvanel"), QStringLiteral("Velorin"));
  s.setValue(KeyOf(key), QString::fromUtf8(value.data(), value.size()));
  return Written(s);
}

bool QtSettings::Remove(std::string_view key) {
  QSettings s(QStringLiteral("Orvanel"), QStringLiteral("Velorin"));
  s.remove(KeyOf(key));
  return Written(s);
}

// sync writes the change out at once, so its status reflects this write. Only the first failure
// shows a message, but every failure returns false.
bool QtSettings::Written(QSettings& s) {
  s.sync();
  if (s.status() == QSettings::NoError) return true;
  if (!warned_) {
    warned_ = true;
    const std::u16string text =
        Utf8ToUtf16("設定を保存できません: " + s.fileName().toStdString());
    Host::Current().MessageBox(nullptr, text, kAppCaption, kMbOk | kMbIconExclamation);
  }
  return false;
}

// ---- guide

bool X11Guide::Post(std::u16string_view title, unsigned message, long wparam, long lparam) {
  return PostGuideNotice(Utf16ToUtf8(title), message, wparam, lparam);
}

// ---- host

QtHost::QtHost() = default;
QtHost::~QtHost() = default;

// An open dialog maps to its own widget. Any other window with a peer maps to the main widget,
// which covers the main view. A Dialog that is not on the stack maps to nothing.
QWidget* QtHost::WidgetOf(const Window* w) const {
  if (!w) return nullptr;
  for (DialogWidget* d : stack_)
    if (&d->dialog() == w) return d;
  if (main_ && w->Peer() && dynamic_cast<const Dialog*>(w) == nullptr) return main_;
  return nullptr;
}

// May be null when there is neither an open dialog nor a main widget.
QWidget* QtHost::TopWidget() const {
  if (!stack_.empty()) return stack_.back();
  return main_;
}

int QtHost::ShowModal(Dialog& dlg) {
  const DialogTemplate* t = dlg.Template();
  const QFont font = DialogFont(t->fontFace, t->fontPoint);
  int bx = 8, by = 16;
  BaseUnitsOf(font, bx, by);
  // The dialog is laid out in the font's real base units before any widget exists.
  dlg.Create(bx, by);
  // Modal over its owner: the parent's window when it has one, else the window on top.
  QWidget* owner = WidgetOf(dlg.Parent());
  if (!owner) owner = TopWidget();
  DialogWidget w(dlg, owner, font, true);
  dlg.SetPeer(&w);
  stack_.push_back(&w);
  // Runs on every way out of this function. It pops the widget only if it is still innermost, and
  // it always clears the peer, because the widget on the stack dies with this frame.
  struct Pop {
    QtHost* h;
    DialogWidget* w;
    ~Pop() {
      if (!h->stack_.empty() && h->stack_.back() == w) h->stack_.pop_back();
      w->dialog().SetPeer(nullptr);
    }
  } pop{this, &w};
  dlg.InitDialog();
  // InitDialog may end the dialog at once; the widget is then never shown, and the result is read
  // straight away.
  if (!dlg.Ended()) {
    dlg.Invalidate(true);
    w.show();
    w.raise();
    w.activateWindow();
    // Focus given before the window showed is given again now that it can take it.
    const int focus = dlg.Focus();
    if (focus != 0) w.OnFocusChanged(focus);
    if (onShown_) onShown_(w);
    w.RunLoop();
  }
  w.hide();
  return dlg.Result();
}

int QtHost::RunModal(Dialog& dlg) {
  const int result = ShowModal(dlg);
  // A closed topic leaves freed pages in the heap; give them back so that the program stays
  // small between topics.
  malloc_trim(0);
  return result;
}

// The palette and font are installed first, so the callback lays the view out with the new sizes.
void QtHost::OnDisplayChanged() {
  ApplyDisplay();
  if (onDisplay_) onDisplay_();
}

int QtHost::MessageBox(Window* owner, std::u16string_view text, std::u16string_view caption,
                       unsigned type) {
  QWidget* parent = WidgetOf(owner);
  if (!parent) parent = TopWidget();
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  // Only the exclamation and information icons are recognised in the icon bits 0xF0; any other
  // value shows no icon. A single OK button is shown, and kIdOk is returned whatever buttons were
  // asked for.
  if ((type & 0xF0) == kMbIconExclamation)
    icon = QMessageBox::Warning;
  else if ((type & 0xF0) == kMbIconInformation)
    icon = QMessageBox::Information;
  QMessageBox box(icon, ToQString(caption), ToQString(text), QMessageBox::Ok, parent);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  return kIdOk;
}

std::unique_ptr<Dc> QtHost::CreateMeasureDc(Window&) { return std::make_unique<QtDc>(nullptr); }

void QtHost::DialogBaseUnits(std::u16string_view face, int point, int& baseX, int& baseY) {
  BaseUnitsOf(DialogFont(face, point), baseX, baseY);
}

std::optional<std::string> QtHost::AskOpenFileName() {
  const QString f = QFileDialog::getOpenFileName(TopWidget());
  // An empty name means the user cancelled. encodeName gives the name in the local file-system
  // encoding.
  if (f.isEmpty()) return std::nullopt;
  return QFile::encodeName(f).toStdString();
}

std::optional<std::string> QtHost::AskSaveFileName(std::u16string_view suggestedName,
                                                   std::u16string_view filter) {
  const QString f = QFileDialog::getSaveFileName(TopWidget(), QString(), ToQString(suggestedName),
                                                 ToQString(filter));
  if (f.isEmpty()) return std::nullopt;
  return QFile::encodeName(f).toStdString();
}

void QtHost::PrintWindow(Window& w, bool preview) {
  QPrinter printer(QPrinter::HighResolution);
  // The page keeps its size on paper as on a 96-dpi screen.
  auto draw = [&w](QPrinter* pr) {
    QPainter p(pr);
    // At 1200 dpi the scale is 12.5, so a 96-pixel width prints one inch wide.
    const double scale = pr->resolution() / 96.0;
    p.scale(scale, scale);
    QtDc dc(&p);
    w.DrawTo(dc);
  };
  // The preview calls draw on each of its repaint requests. Printing draws only once the dialog is
  // accepted.
  if (preview) {
    QPrintPreviewDialog dlg(&printer, TopWidget());
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, draw);
    dlg.exec();
    return;
  }
  QPrintDialog dlg(&printer, TopWidget());
  if (dlg.exec() == QDialog::Accepted) draw(&printer);
}

bool QtHost::PrintWorksheet(const Worksheet& sheet, WorksheetOutput what) {
  auto failed = [this](const QString& text) {
    QMessageBox::warning(TopWidget(), ToQString(kAppCaption), text);
    return false;
  };
  // A PDF is written straight to the chosen file. Cancelling returns false without a message; a
  // write failure shows the reason.
  if (what == WorksheetOutput::kPdf) {
    const QString file = QFileDialog::getSaveFileName(TopWidget(), QStringLiteral("PDFに保存"),
                                                      ToQString(sheet.options.title) + ".pdf",
                                                      QStringLiteral("PDF (*.pdf)"));
    if (file.isEmpty()) return false;
    std::string why;
    if (!WriteWorksheetPdf(sheet, QFile::encodeName(file).toStdString(), why))
      return failed(
          QStringLiteral("%1 に書き込めません: %2").arg(file, QString::fromStdString(why)));
    return true;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  // Full-page mode lets the worksheet place itself from the paper's edge, not from the printer's
  // margins.
  printer.setFullPage(true);
  printer.setDocName(ToQString(sheet.options.title));
  if (what == WorksheetOutput::kPreview) {
    QPrintPreviewDialog dlg(&printer, TopWidget());
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg,
                     [&sheet](QPrinter* pr) { PaintWorksheet(*pr, sheet); });
    dlg.exec();
    // The preview reports success whatever the user does in it. Printing returns false both on
    // cancel and on a failed paint, but only the failed paint shows a warning.
    return true;
  }
  QPrintDialog dlg(&printer, TopWidget());
  if (dlg.exec() != QDialog::Accepted) return false;
  if (!PaintWorksheet(printer, sheet)) return failed(QStringLiteral("印刷できませんでした。"));
  return true;
}

}  // namespace vl::qt
