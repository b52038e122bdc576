// The settings dialog on a 1024×768 screen, the smallest it is made for (the
// offscreen platform's screen set by tests/data/screen_1024x768.json): in
// either language every row shows at once, without a scroll bar, and no line
// is clipped.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "core/settings.h"
#include "core/translations.h"
#include "tests/show_window.h"
#include "window/settings_dialog.h"

namespace {

TEST(SettingsDialogScreen, EveryRowShowsOn1024x768) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
    for (const auto& [language, title] : {std::pair{Language::English, "Run settings"},
                                          std::pair{Language::Russian, "Настройки прогона"}}) {
        SCOPED_TRACE(title);
        InstallTranslations(language);
        SettingsDialog dialog(RunSettings{});
        ASSERT_TRUE(ShowAndActivate(&dialog));
        ASSERT_EQ(dialog.windowTitle(), QString::fromUtf8(title));
        EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(dialog.frameGeometry()))
            << dialog.frameGeometry().width() << "x" << dialog.frameGeometry().height();
        const auto* scroll = dialog.findChild<QScrollArea*>("SettingsRows");
        ASSERT_NE(scroll, nullptr);
        EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
        EXPECT_LE(scroll->widget()->height(), scroll->viewport()->height());
        int wrapped = 0;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (!label->isVisible()) {
                continue;
            }
            if (label->wordWrap()) {
                ++wrapped;
                EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                    << label->text().toStdString();
            } else {
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            }
        }
        EXPECT_GE(wrapped, 24);  // a caption and a help line per setting
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        }
    }
}

// At 300 % of the presenter scale (fonts three times as large) the dialog still
// stands on the screen: its rows scroll, sideways too, and every button is
// whole inside it.
TEST(SettingsDialogScreen, EveryButtonShowsAt300Percent) {
    InstallTranslations(Language::Russian);
    const QFont base = QApplication::font();
    QFont large = base;
    large.setPointSizeF(base.pointSizeF() * 3);
    QApplication::setFont(large);
    {
        SettingsDialog dialog(RunSettings{}, nullptr, 3.0);
        ASSERT_TRUE(ShowAndActivate(&dialog));
        EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(dialog.frameGeometry()))
            << dialog.frameGeometry().width() << "x" << dialog.frameGeometry().height();
        const auto* scroll = dialog.findChild<QScrollArea*>("SettingsRows");
        ASSERT_NE(scroll, nullptr);
        EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            if (button->isVisible() && !scroll->isAncestorOf(button)) {
                const QRect inDialog(button->mapTo(&dialog, QPoint(0, 0)), button->size());
                EXPECT_TRUE(dialog.rect().contains(inDialog)) << button->text().toStdString();
                EXPECT_GE(button->width(), button->sizeHint().width())
                    << button->text().toStdString();
            }
        }
    }
    QApplication::setFont(base);
}

}  // namespace
