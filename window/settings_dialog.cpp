#include "window/settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/settings_file.h"
#include "core/shown_text.h"
#include "core/translations.h"
#include "widgets/fonts.h"
#include "widgets/handler.h"
#include "widgets/message_box.h"
#include "window/save_actions.h"

namespace {

SettingsFileChooser& Chooser() {
    static SettingsFileChooser chooser;
    return chooser;
}

QString Filters() {
    return SettingsDialog::tr("Файлы настроек (*.json);;Все файлы (*)");
}

QString ChooseFile(QWidget* parent, const QString& caption, bool save) {
    if (Chooser()) {
        return Chooser()(parent, caption, Filters(), save);
    }
    return save ? QFileDialog::getSaveFileName(parent, caption, QStringLiteral("settings.json"),
                                               Filters())
                : QFileDialog::getOpenFileName(parent, caption, QString(), Filters());
}

// The rows' width: each help line keeps to one or two lines, and the whole
// dialog to a 1024-pixel-wide screen.
constexpr int kRowsWidth = 940;
constexpr int kCaptionWidth = 180;  // the captions' column, at the least

// The rows in their scroll area: their wrapped lines take the height they need
// at the width they are given, so that a short view scrolls them instead of
// squeezing one line into the next.
class RowsArea : public QScrollArea {
  public:
    void FitRows() {
        QWidget* rows = widget();
        if (rows == nullptr || rows->layout() == nullptr || !rows->layout()->hasHeightForWidth()) {
            return;
        }
        const int need = rows->layout()->totalHeightForWidth(viewport()->width());
        if (rows->minimumHeight() != need) {
            rows->setMinimumHeight(need);
        }
    }

  protected:
    bool viewportEvent(QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            FitRows();
        }
        return QScrollArea::viewportEvent(event);
    }
};

}  // namespace

void SetSettingsFileChooser(SettingsFileChooser chooser) {
    Chooser() = std::move(chooser);
}

SettingsDialog::SettingsDialog(const RunSettings& settings, QWidget* parent, double scale)
    : QDialog(parent), edited_(settings), format_(NumberFormat::FromLocale(QLocale())) {
    setObjectName(QStringLiteral("SettingsDialog"));
    setWindowTitle(SettingsDialog::tr("Настройки прогона"));
    // Two sections, each on a tab of its own: the settings of the plant and
    // of the fit method; the perturbation method's, with the comparison's
    // under a heading of their own.
    const auto newForm = [] {
        auto* f = new QFormLayout;
        f->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
        // Rows close together, so that all of them fit a 1024x768 screen.
        f->setVerticalSpacing(2);
        return f;
    };
    QFormLayout* const form = newForm();
    QFormLayout* const perturbationForm = newForm();
    QFormLayout* const labForm = newForm();
    bool comparisonHeading = false;
    for (const SettingRow& setting : SettingsTable()) {
        if (setting.kind == SettingKind::Switch) {
            continue;  // the messages switch is the window's check box
        }
        // The first tab holds the described run's settings and fills a 1024x768
        // screen; those added around it (the search signal, the comparison,
        // the lag's integration) go to the second.
        const bool second = setting.use == SettingUse::Perturbation ||
                            setting.use == SettingUse::Comparison || setting.listedWhenChanged;
        QFormLayout* const target = setting.use == SettingUse::Lab ? labForm
                                    : second                       ? perturbationForm
                                                                   : form;
        if (setting.use == SettingUse::Comparison && !comparisonHeading) {
            comparisonHeading = true;
            auto* heading = new QLabel(SettingsDialog::tr("Сравнение методов"));
            heading->setObjectName(QStringLiteral("Section_comparison"));
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            target->addRow(heading);
        }
        const QString name = QString::fromLatin1(setting.name);
        Row row{&setting, {}, new QLabel};
        QWidget* fields = NumberFields(row);
        row.error->setObjectName(QStringLiteral("Error_") + name);
        row.error->setStyleSheet(QStringLiteral("color: #b00000;"));
        row.error->setWordWrap(true);
        row.error->hide();
        auto* help = new QLabel(SettingHelpShown(setting, format_));
        help->setObjectName(QStringLiteral("Help_") + name);
        help->setWordWrap(true);
        help->setFont(ScaledFont(help->font(), 0.9));
        // The caption, and under it the option that sets it on the command line.
        auto* label = new QLabel(QStringLiteral("%1<br><small>--%2</small>")
                                     .arg(SettingCaption(setting).toHtmlEscaped(), name));
        label->setObjectName(QStringLiteral("Caption_") + name);
        label->setTextFormat(Qt::RichText);
        label->setWordWrap(true);
        // Not past twice its width: at the largest scales the captions wrap instead.
        label->setMinimumWidth(qRound(kCaptionWidth * std::min(scale, 2.0)));
        if (row.choice != nullptr) {
            label->setBuddy(row.choice);
            row.choice->setAccessibleDescription(help->text());
        } else {
            label->setBuddy(row.fields.front());
        }
        for (QLineEdit* field : row.fields) {
            field->setAccessibleDescription(help->text());
            connect(field, &QLineEdit::textChanged, this, [this] { Check(); });
        }
        if (name == QLatin1String("variant")) {
            // A variant typed in fixes its settings in their fields at once;
            // what is typed in them after it changes them again.
            connect(row.fields.front(), &QLineEdit::textChanged, this, [this](const QString& text) {
                QString refused;
                const std::optional<QString> number = ReadShownNumber(
                    *FindSetting(QStringLiteral("variant")), 0, text, format_, refused);
                RunSettings settings = edited_;
                if (number && *number != QLatin1String("0") &&
                    ApplySetting(settings, QStringLiteral("variant"), *number).isEmpty()) {
                    Show(settings);
                }
            });
        }

        auto* column = new QVBoxLayout;
        column->setSpacing(1);
        column->addWidget(fields);
        if (setting.kind == SettingKind::Lag && scale > 1.0) {
            // Scaled up, the switch goes under the lag's fields, so that the row
            // keeps to the screen's width.
            column->addWidget(noLag_);
        }
        column->addWidget(row.error);
        column->addWidget(help);
        target->addRow(label, column);
        rows_.append(row);
    }
    runSize_ = new QLabel;
    runSize_->setObjectName(QStringLiteral("RunSizeError"));
    runSize_->setStyleSheet(QStringLiteral("color: #b00000;"));
    runSize_->setWordWrap(true);
    runSize_->hide();

    // OK and Отмена in the platform's order, По умолчанию in the reset
    // role's place; the file buttons apart from them, at the left.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                         QDialogButtonBox::RestoreDefaults);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    QPushButton* defaults = buttons->button(QDialogButtonBox::RestoreDefaults);
    defaults->setText(SettingsDialog::tr("По умолчанию"));
    auto* open = new QPushButton(SettingsDialog::tr("Открыть…"));
    auto* save = new QPushButton(SettingsDialog::tr("Сохранить…"));
    defaults->setObjectName(QStringLiteral("Defaults"));
    open->setObjectName(QStringLiteral("OpenSettings"));
    save->setObjectName(QStringLiteral("SaveSettings"));
    ok_->setObjectName(QStringLiteral("Ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Cancel"));
    for (QPushButton* b : {defaults, open, save}) {
        b->setAutoDefault(false);
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(defaults, &QPushButton::clicked, this,
            [this] { Guarded([this] { RestoreDefaults(); }); });
    connect(open, &QPushButton::clicked, this, [this] { Guarded([this] { OpenFile(); }); });
    connect(save, &QPushButton::clicked, this, [this] { Guarded([this] { SaveFile(); }); });
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(open);
    buttonRow->addWidget(save);
    buttonRow->addWidget(buttons, 1);

    // The rows scroll when the screen is too low for all of them; the
    // dialog opens as tall as they need, up to the screen's height.
    const auto scrolled = [](QFormLayout* f, const QString& name) {
        auto* rows = new QWidget;
        rows->setLayout(f);
        auto* area = new RowsArea;
        area->setObjectName(name);
        area->setWidget(rows);
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        // Sideways only when a large presenter scale makes the rows wider than the screen.
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        return area;
    };
    RowsArea* const scroll = scrolled(form, QStringLiteral("SettingsRows"));
    QWidget* const rows = scroll->widget();
    auto* sections = new QTabWidget;
    sections->setObjectName(QStringLiteral("Sections"));
    sections->setDocumentMode(true);
    // At a large presenter scale the three tabs' titles shorten rather than
    // scroll behind arrows too small to press.
    sections->setUsesScrollButtons(false);
    sections->setElideMode(Qt::ElideRight);
    sections->addTab(scroll, SettingsDialog::tr("Поиск по параболе"));
    sections->addTab(scrolled(perturbationForm, QStringLiteral("PerturbationRows")),
                     SettingsDialog::tr("Поиск поисковым сигналом"));
    sections->addTab(scrolled(labForm, QStringLiteral("LabRows")),
                     SettingsDialog::tr("Лабораторная работа"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sections);
    layout->addWidget(runSize_);
    layout->addLayout(buttonRow);
    Show(settings);

    const QScreen* shown = parent != nullptr ? parent->screen() : screen();
    // At a large presenter scale on a narrow screen the buttons stand one
    // under another rather than run off its edge.
    if (shown != nullptr) {
        const QMargins margins = layout->contentsMargins();
        const int room = shown->availableGeometry().width() - margins.left() - margins.right();
        if (buttonRow->sizeHint().width() > room) {
            buttonRow->setDirection(QBoxLayout::TopToBottom);
            if (buttons->sizeHint().width() > room) {
                buttons->setOrientation(Qt::Vertical);
            }
        }
    }
    const int width = std::max(qRound(kRowsWidth * scale), buttonRow->sizeHint().width());
    const int rowsHeight = std::max(
        form->hasHeightForWidth() ? form->heightForWidth(width) : rows->sizeHint().height(),
        perturbationForm->hasHeightForWidth() ? perturbationForm->heightForWidth(width) : 0);
    const int chrome = layout->contentsMargins().top() + layout->contentsMargins().bottom() +
                       2 * layout->spacing() + buttonRow->sizeHint().height() +
                       sections->tabBar()->sizeHint().height();
    const QRect available = shown != nullptr ? shown->availableGeometry()
                                             : QRect(0, 0, width * 2, (rowsHeight + chrome) * 2);
    // The window's frame takes some of the screen's width, and with the title
    // some of its height.
    const int border = 8;
    const int frame = style()->pixelMetric(QStyle::PM_TitleBarHeight) + border;
    resize(std::min(width + scroll->verticalScrollBar()->sizeHint().width(),
                    available.width() - border),
           std::min(rowsHeight + chrome, available.height() - frame));
}

// The fields of a setting's numbers: one for a number; A, B, C for the plant;
// D3, D2, D1, D0 and "без инерционного звена" for the lag.
QWidget* SettingsDialog::NumberFields(Row& row) {
    const QString name = QString::fromLatin1(row.setting->name);
    const QString caption = SettingCaption(*row.setting);
    auto* box = new QWidget;
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    if (row.setting->kind == SettingKind::Choice) {
        // The words as the reports show them; each item keeps its word.
        row.choice = new QComboBox;
        row.choice->setObjectName(QStringLiteral("Choice_") + name);
        row.choice->setAccessibleName(caption);
        RunSettings shown;
        for (const QString& word : SettingChoiceWords(*row.setting)) {
            ApplySetting(shown, name, word);
            row.choice->addItem(SettingShownValue(*row.setting, shown, format_), word);
        }
        connect(row.choice, &QComboBox::currentIndexChanged, this, [this] { Check(); });
        line->addWidget(row.choice);
        line->addStretch(1);
        return box;
    }
    const QStringList parts = SettingParts(row.setting->kind);
    for (int i = 0; i < std::max<int>(1, static_cast<int>(parts.size())); ++i) {
        auto* field = new QLineEdit;
        field->setObjectName(QStringLiteral("Field_%1_%2").arg(name).arg(i));
        if (parts.isEmpty()) {
            field->setAccessibleName(caption);
            line->addWidget(field);
        } else {
            field->setAccessibleName(QStringLiteral("%1, %2").arg(caption, parts[i]));
            auto* part = new QLabel(parts[i]);
            part->setBuddy(field);
            line->addWidget(part);
            line->addWidget(field, 1);
        }
        row.fields << field;
    }
    if (row.setting->kind == SettingKind::Lag) {
        noLag_ = new QCheckBox(SettingsDialog::tr("без инерционного звена"));
        noLag_->setObjectName(QStringLiteral("NoLag"));
        line->addWidget(noLag_);
        connect(noLag_, &QCheckBox::toggled, this, [this](bool off) {
            for (const Row& r : rows_) {
                if (r.setting->kind == SettingKind::Lag) {
                    for (QLineEdit* field : r.fields) {
                        field->setEnabled(!off);
                    }
                }
            }
            Check();
        });
    }
    return box;
}

QLineEdit* SettingsDialog::Field(const QString& name, int part) const {
    for (const Row& row : rows_) {
        if (name == QLatin1String(row.setting->name)) {
            return row.fields.value(part);
        }
    }
    return nullptr;
}

QComboBox* SettingsDialog::Choice(const QString& name) const {
    for (const Row& row : rows_) {
        if (name == QLatin1String(row.setting->name)) {
            return row.choice;
        }
    }
    return nullptr;
}

QLabel* SettingsDialog::ErrorLine(const QString& name) const {
    for (const Row& row : rows_) {
        if (name == QLatin1String(row.setting->name)) {
            return row.error;
        }
    }
    return nullptr;
}

// Fills the fields with the numbers in the window's format; with no lag, the
// lag's fields keep the default lag for when the box is unchecked.
void SettingsDialog::Show(const RunSettings& settings) {
    edited_ = settings;
    for (const Row& row : rows_) {
        if (row.choice != nullptr) {
            const QSignalBlocker quiet(row.choice);
            row.choice->setCurrentIndex(
                row.choice->findData(std::get<QString>(row.setting->read(settings))));
            continue;
        }
        QStringList numbers = SettingNumberTexts(*row.setting, settings, format_);
        if (row.setting->kind == SettingKind::Lag) {
            const bool off = numbers.isEmpty();
            if (off) {
                numbers = SettingNumberTexts(*row.setting, RunSettings{}, format_);
            }
            const QSignalBlocker quiet(noLag_);
            noLag_->setChecked(off);
            for (QLineEdit* field : row.fields) {
                field->setEnabled(!off);
            }
        }
        for (qsizetype i = 0; i < row.fields.size(); ++i) {
            const QSignalBlocker quiet(row.fields[i]);
            row.fields[i]->setText(numbers.value(i));
        }
    }
    Check();
}

// Reads every field into the edited settings; a field the setting refuses shows
// the line that says what it takes.
void SettingsDialog::Check() {
    RunSettings settings = edited_;
    bool allRead = true;
    for (const Row& row : rows_) {
        const QStringList parts = SettingParts(row.setting->kind);
        QString refused;
        QStringList numbers;
        if (row.choice != nullptr) {
            numbers << row.choice->currentData().toString();
        } else if (row.setting->kind == SettingKind::Text) {
            numbers << row.fields.front()->text();  // checked as the command line's text
        } else if (row.setting->kind == SettingKind::Lag && noLag_->isChecked()) {
            numbers << QStringLiteral("off");
        } else {
            for (qsizetype i = 0; i < row.fields.size() && refused.isEmpty(); ++i) {
                const std::optional<QString> number = ReadShownNumber(
                    *row.setting, static_cast<int>(i), row.fields[i]->text(), format_, refused);
                if (number) {
                    numbers << *number;
                } else if (!parts.isEmpty()) {
                    refused = QStringLiteral("%1: %2").arg(parts[i], refused);
                }
            }
        }
        if (refused.isEmpty()) {
            refused =
                ApplySetting(settings, QString::fromLatin1(row.setting->name), numbers.join(u','));
        }
        row.error->setText(refused);
        row.error->setVisible(!refused.isEmpty());
        allRead = allRead && refused.isEmpty();
    }
    const QString tooLarge = allRead ? CheckRunSizeShown(settings) : QString();
    runSize_->setText(tooLarge);
    runSize_->setVisible(!tooLarge.isEmpty());
    if (allRead) {
        edited_ = settings;
    }
    ok_->setEnabled(allRead && tooLarge.isEmpty());
    // A line shown or hidden changes the rows' height.
    for (QScrollArea* area : findChildren<QScrollArea*>()) {
        if (auto* rows = dynamic_cast<RowsArea*>(area)) {
            rows->FitRows();
        }
    }
}

bool SettingsDialog::Acceptable() const {
    return ok_->isEnabled();
}

void SettingsDialog::RestoreDefaults() {
    RunSettings defaults;
    defaults.messages = edited_.messages;
    Show(defaults);
}

// A settings file applies over the defaults, as --settings does.
void SettingsDialog::OpenFile() {
    const QString path = ChooseFile(this, SettingsDialog::tr("Открыть настройки"), false);
    if (!path.isEmpty()) {
        LoadFile(path);
    }
}

bool SettingsDialog::LoadFile(const QString& path) {
    return Load(path, false);
}

bool SettingsDialog::LoadExercise(const QString& path) {
    return Load(path, true);
}

bool SettingsDialog::Load(const QString& path, bool keepPresentation) {
    // Read as --settings reads it, but only a regular file, known by its path
    // before it is opened: a FIFO or a device would hold the window until some
    // other program wrote to it, and a device may act on being opened.
    const SettingsFileBytes file = ReadSettingsFile(path, FileKinds::RegularOnly);
    RunSettings settings;
    settings.messages = edited_.messages;
    QString refused;
    if (file.error != 0) {
        refused = SystemErrorText(file.error);
    } else if (file.folder) {
        refused = SettingsDialog::tr("a folder, not a settings file");
    } else if (file.notRegular) {
        refused = SettingsDialog::tr("not a regular file but a device, a FIFO or a socket");
    } else if (file.tooLarge) {
        refused =
            SettingsDialog::tr("the settings file is larger than %1 MiB").arg(kMaxSettingsFileMiB);
    } else {
        refused = ApplySettingsJson(settings, file.bytes);
    }
    if (keepPresentation) {
        settings = KeepPresentation(settings, edited_);
    }
    if (refused.isEmpty()) {
        refused = CheckRunSizeShown(settings);
    }
    if (!refused.isEmpty()) {
        ShowErrorBox(SettingsDialog::tr("Файл не прочитан: %1\n%2").arg(ShownPath(path), refused));
        return false;
    }
    settings.messages = edited_.messages;  // the window's check box decides
    Show(settings);
    return true;
}

// The settings of the fields as a settings file; the messages switch stays
// the window's and is not written.
void SettingsDialog::SaveFile() {
    if (!Acceptable()) {
        return;
    }
    const QString path = ChooseFile(this, SettingsDialog::tr("Сохранить настройки"), true);
    if (path.isEmpty()) {
        return;
    }
    QJsonObject json = SettingsToJson(edited_);
    json.remove(QStringLiteral("messages"));
    const QByteArray bytes = QJsonDocument(json).toJson(QJsonDocument::Indented);
    WriteFileInPlace(path, [&](OutputDevice& file) { file.write(bytes); });
}
