// The window's controls that show a run, listed once: the run's view
// (WindowSink), the review of its passes (PassReview) and the saves
// (SaveActions) all take them, from TForm1::Controls().
#pragma once

#include <array>

class QLineEdit;
class QWidget;
class TChart;
class TStringGrid;

struct WindowControls {
    QWidget* window = nullptr;  // the main window: its title, shortcuts, menus and repaint
    TStringGrid* samples = nullptr;
    TStringGrid* check = nullptr;
    std::array<QLineEdit*, 4> edits{};  // Q0, Q1, Q2, X*
    std::array<TChart*, 3> charts{};    // q(x), q(t), x(t)
};
