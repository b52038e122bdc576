#include "window/settings_dialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/settings_file.h"
#include "core/shown_text.h"
#include "core/translations.h"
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

// The dialog's width: the help lines wrap at about 80 characters.
constexpr int kDialogWidth = 640;

}  // namespace

void SetSettingsFileChooser(SettingsFileChooser chooser) {
    Chooser() = std::move(chooser);
}

SettingsDialog::SettingsDialog(const RunSettings& settings, QWidget* parent)
    : QDialog(parent), edited_(settings) {
    setObjectName(QStringLiteral("SettingsDialog"));
    setWindowTitle(SettingsDialog::tr("Настройки прогона"));
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    for (const SettingRow& setting : SettingsTable()) {
        if (setting.kind == SettingKind::Switch) {
            continue;  // the messages switch is the window's check box
        }
        const QString name = QString::fromLatin1(setting.name);
        auto* field = new QLineEdit;
        field->setObjectName(QStringLiteral("Field_") + name);
        auto* error = new QLabel;
        error->setObjectName(QStringLiteral("Error_") + name);
        error->setStyleSheet(QStringLiteral("color: #b00000;"));
        error->setWordWrap(true);
        error->hide();
        auto* help = new QLabel(SettingHelp(name));
        help->setWordWrap(true);
        help->setEnabled(false);  // the system's colour for secondary text
        auto* label = new QLabel(QStringLiteral("--") + name);
        label->setBuddy(field);
        field->setAccessibleName(name);
        field->setAccessibleDescription(help->text());

        auto* column = new QVBoxLayout;
        column->setSpacing(1);
        column->addWidget(field);
        column->addWidget(error);
        column->addWidget(help);
        form->addRow(label, column);
        rows_.append({&setting, field, error});
        connect(field, &QLineEdit::textChanged, this, [this] { Check(); });
    }
    runSize_ = new QLabel;
    runSize_->setObjectName(QStringLiteral("RunSizeError"));
    runSize_->setStyleSheet(QStringLiteral("color: #b00000;"));
    runSize_->setWordWrap(true);
    runSize_->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    auto* defaults =
        buttons->addButton(SettingsDialog::tr("По умолчанию"), QDialogButtonBox::ResetRole);
    auto* open = buttons->addButton(SettingsDialog::tr("Открыть…"), QDialogButtonBox::ActionRole);
    auto* save = buttons->addButton(SettingsDialog::tr("Сохранить…"), QDialogButtonBox::ActionRole);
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

    // The rows scroll when the screen is too low for all of them; the
    // dialog opens as tall as they need, up to most of the screen.
    auto* rows = new QWidget;
    rows->setLayout(form);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("SettingsRows"));
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addWidget(runSize_);
    layout->addWidget(buttons);
    Show(settings);

    const int width = std::max(kDialogWidth, buttons->sizeHint().width());
    const int rowsHeight =
        form->hasHeightForWidth() ? form->heightForWidth(width) : rows->sizeHint().height();
    const int chrome = layout->contentsMargins().top() + layout->contentsMargins().bottom() +
                       2 * layout->spacing() + buttons->sizeHint().height();
    const QScreen* shown = parent != nullptr ? parent->screen() : screen();
    const int available =
        shown != nullptr ? shown->availableGeometry().height() * 9 / 10 : rowsHeight + chrome;
    resize(width + scroll->verticalScrollBar()->sizeHint().width(),
           std::min(rowsHeight + chrome, available));
}

QLineEdit* SettingsDialog::Field(const QString& name) const {
    for (const Row& row : rows_) {
        if (name == QLatin1String(row.setting->name)) {
            return row.field;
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

// Fills the fields with the values as the command line writes them.
void SettingsDialog::Show(const RunSettings& settings) {
    edited_ = settings;
    for (const auto& [name, value] : DescribeSettings(settings)) {
        if (QLineEdit* field = Field(name)) {
            field->setText(value);
        }
    }
    Check();
}

// Reads every field into the edited settings; a field the setting refuses shows
// the command line's error line beside it.
void SettingsDialog::Check() {
    RunSettings settings = edited_;
    bool allRead = true;
    for (const Row& row : rows_) {
        const QString refused =
            ApplySetting(settings, QString::fromLatin1(row.setting->name), row.field->text());
        row.error->setText(refused);
        row.error->setVisible(!refused.isEmpty());
        allRead = allRead && refused.isEmpty();
    }
    const QString tooLarge = allRead ? CheckRunSize(settings) : QString();
    runSize_->setText(tooLarge);
    runSize_->setVisible(!tooLarge.isEmpty());
    if (allRead) {
        edited_ = settings;
    }
    ok_->setEnabled(allRead && tooLarge.isEmpty());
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
    // Read as --settings reads it, but only a regular file: a FIFO or a
    // device would hold the window until some other program wrote to it.
    const SettingsFileBytes file = ReadSettingsFile(path, FileKinds::RegularOnly);
    RunSettings settings;
    settings.messages = edited_.messages;
    QString refused;
    if (file.error != 0) {
        refused = SystemErrorText(file.error);
    } else if (file.notRegular) {
        refused = SettingsDialog::tr("not a regular file but a device, a FIFO or a socket");
    } else if (file.tooLarge) {
        refused =
            SettingsDialog::tr("the settings file is larger than %1 MiB").arg(kMaxSettingsFileMiB);
    } else {
        refused = ApplySettingsJson(settings, file.bytes);
    }
    if (refused.isEmpty()) {
        refused = CheckRunSize(settings);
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
