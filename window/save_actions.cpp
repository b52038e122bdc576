/*
 * Offers the window's last run for copying and saving through actions that are built once and
 * shared by short-lived context menus. A menu request comes from a chart's signal or through the
 * event filter on the table and the client area, and a new menu is filled for it. A save first
 * gets its path from PathToSave, which refuses while a run goes, a modal box is open or there is
 * nothing to keep, and then writes through WriteFileInPlace. The end of a run sets the report's
 * time and enables or disables the saves.
 */
#include "window/save_actions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QSvgGenerator>

#include "core/shown_text.h"
#include "report/csv_report.h"
#include "report/html_report.h"
#include "report/protocol_check.h"
#include "widgets/chart.h"
#include "widgets/handler.h"
#include "widgets/message_box.h"
#include "widgets/string_grid.h"
#include "window/run_document.h"

namespace {

// An empty function tests as false, and that is how ChooseSavePath knows to open the file dialog.
PathChooser& Chooser() {
    static PathChooser chooser;
    return chooser;
}

}  // namespace

// Writes `path` as OutputFile writes files, never waiting for a FIFO's reader
// and giving up on a reader that stopped; on any failure the error box names
// the file and the reason.
bool WriteFileInPlace(const QString& path, const std::function<void(OutputDevice&)>& write) {
    OutputDevice file(path, FifoWait::Never);
    // A file that has already failed gets no data, but Finish() below is still asked, so a failed
    // opening and a failed write are told through the same box.
    if (!file.File().Failed()) {
        write(file);
    }
    if (!file.File().Finish()) {
        ShowErrorBox(
            SaveActions::tr("Файл не сохранён: %1\n%2").arg(ShownPath(path), file.File().Reason()));
        return false;
    }
    return true;
}

void SetPathChooser(PathChooser chooser) {
    Chooser() = std::move(chooser);
}

QString ChooseSavePath(QWidget* parent, const QString& caption, const QString& suggested,
                       const QString& filters) {
    if (Chooser()) {
        return Chooser()(parent, caption, suggested, filters);
    }
    return QFileDialog::getSaveFileName(parent, caption, suggested, filters);
}

bool WriteReportFile(const QString& path, const ReportDocument& document,
                     const QList<ReportPicture>& pictures) {
    // Only the part after the last dot counts: "run.PDF" becomes a PDF, "run.pdf.html" an HTML
    // page.
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
        return WriteFileInPlace(
            path, [&](OutputDevice& file) { WriteReportPdf(file, document, pictures); });
    }
    // The page is built before the file is opened, so an exception while building it leaves the
    // target untouched. The PDF above is instead drawn straight into the open file.
    const QByteArray html = ReportHtmlFile(document, pictures);
    return WriteFileInPlace(path, [&](OutputDevice& file) { file.write(html); });
}

QString ReportFileFilters() {
    return SaveActions::tr("Страницы HTML (*.html *.htm);;Документы PDF (*.pdf)");
}

SaveActions::SaveActions(const SaveTargets& targets) : QObject(targets.window), t_(targets) {
    copy_ = MakeAction("CopySamples", SaveActions::tr("Копировать"), &SaveActions::CopySamples);
    copy_->setShortcut(QKeySequence::Copy);  // shown in the menu; the grid handles the key
    copy_->setShortcutContext(Qt::WidgetShortcut);
    saveSamples_ =
        MakeAction("SaveSamples", SaveActions::tr("Сохранить выборку…"), &SaveActions::SaveSamples);
    saveReport_ =
        MakeAction("SaveReport", SaveActions::tr("Сохранить отчёт…"), &SaveActions::SaveReport);
    saveReport_->setShortcut(QKeySequence::Save);
    saveReport_->setShortcutContext(Qt::WindowShortcut);
    // A shortcut needs a widget that holds its action. The menus exist only while open, so without
    // this Ctrl+S would do nothing between them.
    t_.window->addAction(saveReport_);
    for (int i = 0; i < 3; ++i) {
        saveImage_[i] = new QAction(SaveActions::tr("Сохранить изображение…"), this);
        saveImage_[i]->setObjectName(QStringLiteral("SaveImage%1").arg(i + 1));
        // The index is captured by value because the action fires long after the loop has ended.
        connect(saveImage_[i], &QAction::triggered, this,
                [this, i] { Guarded([this, i] { SaveImage(i); }); });
        showAll_[i] = new QAction(SaveActions::tr("Показать всё"), this);
        showAll_[i]->setObjectName(QStringLiteral("ShowAll%1").arg(i + 1));
        TChart* chart = t_.charts[i];
        // With the chart as the context object, the connection goes when the chart does, and the
        // captured pointer is not used after that.
        connect(showAll_[i], &QAction::triggered, chart, [chart] { chart->ResetView(); });
        connect(chart, &TChart::ContextMenuRequested, this,
                [this, i](const QPoint& at) { ShowMenu(ChartMenu(i, t_.charts[i], true), at); });
    }

    // Shift+F10 asks the control with the focus for its menu, as the Menu key does.
    auto* focusMenu = new QAction(this);
    focusMenu->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
    focusMenu->setShortcutContext(Qt::WindowShortcut);
    connect(focusMenu, &QAction::triggered, this, &SaveActions::ShowFocusMenu);
    t_.window->addAction(focusMenu);

    // Mouse requests arrive at the viewport, keyboard ones at the table that has the focus, so
    // both are watched.
    t_.samples->installEventFilter(this);
    t_.samples->viewport()->installEventFilter(this);
    t_.client->installEventFilter(this);
    // The window may already hold a run at this point. lastRun is called here, so it must be set
    // before the targets are passed in.
    UpdateEnabled(!t_.lastRun().passes.empty());
}

QAction* SaveActions::MakeAction(const char* objectName, const QString& text,
                                 void (SaveActions::*slot)()) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(objectName));
    // The lambda drops the checked flag that triggered() carries and runs the slot inside Guarded,
    // as the image actions do.
    connect(action, &QAction::triggered, this,
            [this, slot] { Guarded([this, slot] { (this->*slot)(); }); });
    return action;
}

void SaveActions::RunEnded(const RunRecord& record) {
    // Taken now rather than at the save, so a report saved an hour later still carries the time
    // the run ended.
    finished_ = QDateTime::currentDateTime();
    UpdateEnabled(!record.passes.empty());
}

// The saves are possible once a run has samples to keep.
void SaveActions::UpdateEnabled(bool any) {
    // copy_ is left out on purpose of this list's rule: it stays enabled with or without a run.
    QList<QAction*> saves = {saveSamples_, saveReport_};
    for (QAction* a : saveImage_) {
        saves << a;
    }
    for (QAction* a : saves) {
        a->setEnabled(any);
        // text() returns a copy, so the ellipsis goes from the tooltip while the menu item keeps
        // it.
        a->setToolTip(any ? a->text().remove(u'…')
                          : SaveActions::tr("Сохранять пока нечего: нажмите ПУСК"));
    }
}

// A box of a run is modal, so the window takes no input while it is open; a
// shortcut that still reaches here then does nothing.
bool SaveActions::Blocked() const {
    QWidget* modal = QApplication::activeModalWidget();
    // The window may itself be modal; that alone does not block its commands.
    return modal != nullptr && modal != t_.window;
}

void SaveActions::ShowMenu(QMenu* menu, const QPoint& globalPos) {
    // popup() returns at once, so the menu has to delete itself when it closes. The actions in it
    // are not its children and survive for the next menu.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Menus hide their items' tooltips by default, and the tooltip is where UpdateEnabled puts the
    // reason a save is disabled.
    menu->setToolTipsVisible(true);
    menu->popup(globalPos);
}

QMenu* SaveActions::GridMenu() {
    auto* menu = new QMenu(t_.samples);
    menu->setObjectName(QStringLiteral("SampleTableMenu"));
    menu->addAction(copy_);
    menu->addAction(saveSamples_);
    menu->addSeparator();
    menu->addAction(saveReport_);
    if (!t_.windowItems.isEmpty()) {
        menu->addSeparator();
        menu->addActions(t_.windowItems);
    }
    return menu;
}

// `parent` is the chart for a menu of its own, or the window's menu for a submenu. The latter
// passes withReport as false, since it already has the report item itself.
QMenu* SaveActions::ChartMenu(int chart, QWidget* parent, bool withReport) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("ChartMenu%1").arg(chart + 1));
    menu->setTitle(SaveActions::tr("График %1").arg(t_.charts[chart]->accessibleName()));
    menu->addAction(saveImage_[chart]);
    menu->addAction(showAll_[chart]);
    if (!t_.chartItems[chart].isEmpty()) {
        menu->addSeparator();
        menu->addActions(t_.chartItems[chart]);
    }
    if (withReport) {
        menu->addSeparator();
        menu->addAction(saveReport_);
    }
    return menu;
}

// The charts take no focus, so the window's menu also carries their commands.
QMenu* SaveActions::WindowMenu() {
    auto* menu = new QMenu(t_.window);
    menu->setObjectName(QStringLiteral("WindowMenu"));
    if (!t_.windowItems.isEmpty()) {
        menu->addActions(t_.windowItems);
        menu->addSeparator();
    }
    menu->addAction(saveReport_);
    menu->addSeparator();
    for (int i = 0; i < 3; ++i) {
        // As children of the window's menu the three submenus are deleted together with it.
        menu->addMenu(ChartMenu(i, menu, false));
    }
    return menu;
}

void SaveActions::ShowFocusMenu() {
    QWidget* focus = QApplication::focusWidget();
    // Without a focused control in this very window there is nothing to ask; a focus inside a
    // dialog is left to that dialog.
    if (focus == nullptr || focus->window() != t_.window || Blocked()) {
        return;
    }
    const QPoint at = focus->rect().center();
    // The event may live on the stack because sendEvent delivers it before returning. It takes the
    // same route as a real Menu key, through the filter below where that applies.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at));
    QApplication::sendEvent(focus, &request);
}

bool SaveActions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ContextMenu) {
        return QObject::eventFilter(watched, event);
    }
    auto* request = static_cast<QContextMenuEvent*>(event);
    if (watched == t_.samples || watched == t_.samples->viewport()) {
        QPoint at = request->globalPos();
        // A keyboard request opens at the current cell's centre. The cell's rectangle is in
        // viewport coordinates, so the viewport maps it, not the table; with no current item the
        // event's own position stands.
        if (request->reason() == QContextMenuEvent::Keyboard && t_.samples->currentItem()) {
            const QRect cell = t_.samples->visualItemRect(t_.samples->currentItem());
            at = t_.samples->viewport()->mapToGlobal(cell.center());
        }
        ShowMenu(GridMenu(), at);
        // Consumed here, so that the request does not climb to the client area and open the
        // window's menu too.
        return true;
    }
    // What reaches the client area is a request that no control took for itself.
    ShowMenu(WindowMenu(), request->globalPos());
    return true;
}

void SaveActions::CopySamples() {
    QApplication::clipboard()->setText(t_.samples->SelectionText());
}

QString SaveActions::PathToSave(const QString& caption, const QString& suggested,
                                const QString& filters) {
    // The save slots are public and can be called while their actions are disabled, so the
    // conditions are checked again here, before any dialog opens.
    if (t_.running() || Blocked() || t_.lastRun().passes.empty()) {
        return {};
    }
    return ChooseSavePath(t_.window, caption, suggested, filters);
}

void SaveActions::SaveSamples() {
    const QString path =
        PathToSave(SaveActions::tr("Сохранить выборку"), QStringLiteral("samples.csv"),
                   SaveActions::tr("Таблицы CSV (*.csv)"));
    if (path.isEmpty()) {
        return;
    }
    WriteFileInPlace(path,
                     [&](OutputDevice& file) { WriteCsvReport(t_.lastRun(), WriterTo(file)); });
}

void SaveActions::SaveImage(int chart) {
    QString path = PathToSave(SaveActions::tr("Сохранить изображение"), QStringLiteral("chart.png"),
                              SaveActions::tr("Изображения PNG (*.png);;Рисунки SVG (*.svg)"));
    if (path.isEmpty()) {
        return;
    }
    TChart* view = t_.charts[chart];
    const QString suffix = QFileInfo(path).suffix().toLower();
    // "chart" becomes "chart.png", while `suffix` stays empty and so takes the PNG branch below.
    if (suffix.isEmpty()) {
        path += QStringLiteral(".png");
    }
    WriteFileInPlace(path, [&](OutputDevice& file) {
        if (suffix == QLatin1String("svg")) {
            const TChart::RunOnly runOnly(view);  // the run at its own size, not the review
            QSvgGenerator svg;
            svg.setOutputDevice(&file);
            svg.setSize(view->size());
            // The view box equals the size, so one drawing unit is one widget pixel: a 600 by 400
            // chart gets the box 0 0 600 400.
            svg.setViewBox(view->rect());
            svg.setTitle(view->accessibleName());
            // Declared after the generator and so destroyed before it: ending the painter
            // completes the SVG while the generator and the file still exist.
            QPainter painter(&svg);
            view->render(&painter);
        } else {
            // An image that cannot be encoded fails the save with the encoder's reason.
            QImageWriter png(&file, "png");
            if (!png.write(view->RunImage())) {
                file.File().Fail(png.errorString());
            }
        }
    });
}

void SaveActions::SaveReport() {
    const QString path = PathToSave(SaveActions::tr("Сохранить отчёт"),
                                    QStringLiteral("report.html"), ReportFileFilters());
    if (path.isEmpty()) {
        return;
    }
    // The pictures are made once, and the same list goes to the document and to the writer.
    const QList<ReportPicture> charts = ReportPictures(t_.charts, t_.lastRun());
    const ReportDocument document =
        RunProtocolDocument(t_.lastRun(), {finished_, QStringLiteral(EXTREMUM_VERSION)}, charts);
    WriteReportFile(path, document, charts);
}
