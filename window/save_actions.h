// The window's commands that keep a run, in context menus and on keys, so that
// the window shows no new control:
//   sample table menu  "Копировать", "Сохранить выборку…" (CSV), "Сохранить отчёт…"
//   chart menu         "Сохранить изображение…" (PNG or SVG by the extension),
//                      "Показать всё"; on q(x) also the two overlays
//   window menu        "Сохранить отчёт…" and each chart's commands
//   Ctrl+S             "Сохранить отчёт…" (HTML, or PDF for a name ending in .pdf)
//   Shift+F10          the menu of the control that has the focus, as the Menu key
// The saves are disabled, and say why, until a run has been made. A file is
// written as OutputFile writes it (core/output_file.h): mostly to a temporary
// file renamed into place, so that a failure shows the error box and leaves
// the file as it was.
#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <functional>

#include "core/fit/search_run.h"
#include "core/output_file.h"
#include "report/report_document.h"
#include "window/window_controls.h"

class QAction;
class QContextMenuEvent;
class QIODevice;
class QMenu;
class QPoint;
class QWidget;
class TChart;
class TStringGrid;

// Asks where to save: (parent, caption, suggested name, filters) -> the path,
// empty when the user cancels. The file dialog unless replaced (tests).
using PathChooser = std::function<QString(QWidget* parent, const QString& caption,
                                          const QString& suggested, const QString& filters)>;
void SetPathChooser(PathChooser chooser);  // nullptr: the file dialog again
// Asks as the saves ask: the chooser set, or the file dialog.
QString ChooseSavePath(QWidget* parent, const QString& caption, const QString& suggested,
                       const QString& filters);

// Writes `path` as OutputFile writes files (a regular file whole or not at
// all, a device or FIFO straight), never waiting for a FIFO's reader, nor
// longer than kStalledReaderSeconds for a reader that stopped reading; on a
// failure the error box names the file and the reason, and it returns false.
bool WriteFileInPlace(const QString& path, const std::function<void(OutputDevice&)>& write);

// Writes a printed report to `path` as WriteFileInPlace does: a PDF for a
// name ending in .pdf (any case), the HTML page otherwise.
bool WriteReportFile(const QString& path, const ReportDocument& document,
                     const QList<ReportPicture>& pictures);
// The filters of the report's save dialog.
QString ReportFileFilters();

// The window's controls (the window: shortcuts and the window menu), and
// what the saves' menus hold besides.
struct SaveTargets : WindowControls {
    QWidget* client = nullptr;                    // the widget that holds the controls
    std::array<QList<QAction*>, 3> chartItems{};  // more items of each chart's menu
    QList<QAction*> windowItems;  // first items of the window's and the table's menus
    std::function<const RunRecord&()> lastRun;
    std::function<bool()> running;  // whether a run of the window goes now
};

// A sink of the window's runs: a finished run enables the saves.
class SaveActions : public QObject, public RunSink {
    Q_OBJECT
  public:
    explicit SaveActions(const SaveTargets& targets);

    void RunEnded(const RunRecord& record) override;

    void CopySamples();
    void SaveSamples();
    void SaveImage(int chart);
    void SaveReport();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAction* MakeAction(const char* objectName, const QString& text, void (SaveActions::*slot)());
    void ShowMenu(QMenu* menu, const QPoint& globalPos);
    QMenu* GridMenu();
    QMenu* ChartMenu(int chart, QWidget* parent, bool withReport);
    QMenu* WindowMenu();
    void ShowFocusMenu();
    void UpdateEnabled(bool any);
    // The file to save into, or empty: nothing to save yet, a run goes (its
    // boxes, its waits, or a program's trigger during it), or the user cancelled.
    QString PathToSave(const QString& caption, const QString& suggested, const QString& filters);
    bool Blocked() const;

    SaveTargets t_;
    QAction* copy_;
    QAction* saveSamples_;
    QAction* saveReport_;
    std::array<QAction*, 3> saveImage_{};
    std::array<QAction*, 3> showAll_{};
    QDateTime finished_;  // when the last run ended
};
